/*
 * Wraps LevelSetting for the screens: SetCurrentLevel raises anything below 1 to 1, while
 * CurrentLevel returns the stored value unchanged.
 */
#include "ui/common/CurrentLevel.h"

#include <limits>

#include "progression/levels/LevelSetting.h"

int CurrentLevel() { return LevelSetting::Value(); }

int NextLevel() {
    const int level = CurrentLevel();
    return level < std::numeric_limits<int>::max() ? level + 1 : level;
}

void SetCurrentLevel(int level) { LevelSetting::SetValue(level < 1 ? 1 : level); }

void LoadCurrentLevel() { LevelSetting::LoadNowLevel(); }
