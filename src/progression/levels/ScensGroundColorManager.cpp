/*
 * Finds or loads the one component that holds the level looks, and applies the look chosen for a
 * level number to the shared materials.
 */
#include "progression/levels/ScensGroundColorManager.h"

#include "foundation/singleton/SpawnedSingleton.h"
#include "platform/core/Handle.h"

namespace {
engine::Handle<ScensGroundColorManager> instance;
}  // namespace

ScensGroundColorManager* ScensGroundColorManager::Instance() {
    if (ScensGroundColorManager* live = instance.Get()) return live;
    return FindOrSpawnPersistent<ScensGroundColorManager>(kLooksFile);
}

// From here on Instance() returns this component without a search.
void ScensGroundColorManager::Awake() { instance = this; }

void ScensGroundColorManager::ApplyForLevel(int level) const {
    if (const MatProperty::Datas* look = matProperty.ForLevel(level)) matProperty.Apply(*look);
}
