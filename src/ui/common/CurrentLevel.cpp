#include "ui/common/CurrentLevel.h"

#include "foundation/settings/KeyCatalogue.h"
#include "platform/core/World.h"
#include "platform/store/PreferenceStore.h"
#include "progression/levels/LevelScenes.h"

int CurrentLevel() { return engine::Preferences().GetInt(PrefKeys::Level.name, PrefKeys::Level.defaultValue); }

void SetCurrentLevel(int level) { engine::Preferences().SetInt(PrefKeys::Level.name, level < 1 ? 1 : level); }

void LoadCurrentLevel() {
    engine::World& world = engine::World::Current();
    world.LoadScene(SceneForLevel(CurrentLevel(), world.sceneCount()));
}
