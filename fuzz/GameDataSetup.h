#pragma once
// What the fuzz targets that build scenes need first: quiet logs, the shipped assets (the
// templates a scene names) and every component type registered, as at the game's start.
#include "app/Registration.h"
#include "platform/core/Log.h"
#include "platform/data/Resources.h"

inline int SetUpForGameData() {
    engine::log::SetEnabled(false);
    engine::resources::SetRoot(NC_ASSET_DIR);
    RegisterAllComponents();
    return 0;
}
