// Level maps: any bytes either parse or give an error naming the file; a map that parses makes
// a scene the game loads (levelgen must never write a scene the game then refuses).
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "GameDataSetup.h"
#include "platform/core/World.h"
#include "platform/data/SceneBuilder.h"
#include "progression/levels/LevelMapParser.h"
#include "progression/levels/LevelMapSceneBuilder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return SetUpForGameData(); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const LevelMapParse parsed = ParseLevelMap("levels/fuzz.txt", text);
    if (!parsed.ok()) {
        if (parsed.error->ToString().rfind("levels/fuzz.txt: ", 0) != 0) __builtin_trap();
        return 0;
    }
    engine::World world;
    std::vector<engine::GameObject*> roots;
    if (engine::data::BuildText(world, "levels/fuzz.json", BuildLevelSceneJson(parsed.definition), 0, nullptr, roots))
        __builtin_trap();
    return 0;
}
