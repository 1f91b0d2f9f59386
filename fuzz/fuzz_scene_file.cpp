// Scenes, templates and interface layouts: any bytes either build or give a load error, and a
// failed load leaves no object behind.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "GameDataSetup.h"
#include "platform/core/World.h"
#include "platform/data/SceneBuilder.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) { return SetUpForGameData(); }

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::World world;
    std::vector<engine::GameObject*> roots;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (engine::data::BuildText(world, "fuzz.json", text, 0, nullptr, roots) && !world.objects().empty())
        __builtin_trap();
    return 0;
}
