/*
 * Creates the level property on first use and keeps it in one static slot. ResetLevelValue
 * destroys it, so references taken earlier must not be used afterwards.
 */
#include "ui/settings/LevelValue.h"

#include <memory>

#include "foundation/settings/KeyCatalogue.h"

namespace {
std::unique_ptr<IntProperty>& Slot() {
    static std::unique_ptr<IntProperty> level;
    return level;
}
}  // namespace

IntProperty& LevelValue() {
    auto& level = Slot();
    if (!level) level = std::make_unique<IntProperty>(std::string(PrefKeys::Level.name), PrefKeys::Level.defaultValue);
    return *level;
}

void ResetLevelValue() { Slot().reset(); }
