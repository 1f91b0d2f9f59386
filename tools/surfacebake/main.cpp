// surfacebake --out DIR: the walkable surface of every level's scene, built once and written
// into DIR (DIR/scenes/level4.navbake ...), where the game reads it back when the level loads.
//
// Each level is loaded exactly as a headless match loads it (its scene, then its first frame,
// in which the level builds its surface), so the bake is made from the very walls the game
// will find. The build runs it whenever the game's code or the level data change.
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/HeadlessMatch.h"
#include "app/Registration.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/SceneBuilder.h"
#include "platform/navigation/NavSurfaceBake.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/render/BuiltinSprites.h"
#include "platform/render/ScreenInfo.h"

namespace {

// Loads level `level` with bakes being written; false with the reason in `error`.
bool BakeLevel(int level, std::string& error) {
    UseFreshMemoryStores();
    engine::World world(1);
    HeadlessMatch match(world);
    if (!match.Load(level, error)) return false;
    const std::string_view scene = world.scenePath(world.activeSceneIndex());
    std::error_code ec;
    if (!std::filesystem::is_regular_file(engine::SurfaceBakeFile(scene), ec)) {
        error = "level " + std::to_string(level) + " (" + std::string(scene) + "): no surface was baked";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || std::string_view(argv[1]) != "--out") {
        std::fprintf(stderr, "usage: surfacebake --out DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[2];
    RegisterAllComponents();
    engine::ScreenInfo::SetDrawn(false);
    engine::PaintBuiltinSpritesOnDemand();
    engine::log::SetEnabled(false);
    engine::SetSurfaceBakes({out, true});
    const int scenes = static_cast<int>(engine::data::ReadSceneList().size());
    if (scenes < 2) {
        std::fprintf(stderr, "surfacebake: the scene list has no level scenes\n");
        return 1;
    }
    for (int level = 1; level < scenes; ++level) {
        std::string error;
        if (!BakeLevel(level, error)) {
            std::fprintf(stderr, "surfacebake: %s\n", error.c_str());
            return 1;
        }
    }
    std::printf("surfacebake: %d level surfaces in %s\n", scenes - 1, out.c_str());
    return 0;
}
