/*
 * Passes the level number through to LevelSetting, raising values below 1 on writing, so 0 is
 * stored as 1.
 */
#include "ui/common/CurrentLevel.h"

#include "progression/levels/LevelSetting.h"

int CurrentLevel() { return LevelSetting::Value(); }

void SetCurrentLevel(int level) { LevelSetting::SetValue(level < 1 ? 1 : level); }

void LoadCurrentLevel() { LevelSetting::LoadNowLevel(); }
