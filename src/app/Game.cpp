#include "app/Game.h"

#include <cstdio>

#include "app/Registration.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr int kFramesWithoutWindow = 120;

int RunHeadless(engine::World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.Step(kHeadlessFrame);
    return 0;
}

}  // namespace

int RunGame(const Options& options) {
    RegisterAllComponents();
    engine::World world(options.seed);
    if (!world.LoadSceneNow(0)) {
        std::fprintf(stderr, "nightchase: cannot load scene 0: %s\n", world.lastLoadError().c_str());
        return 1;
    }
    int frames = options.frames.value_or(kFramesWithoutWindow);
    if (!options.headless)
        std::printf("nightchase: this build has no window yet; running scene 0 headless for %d frames\n",
                    frames);
    int status = RunHeadless(world, frames);
    engine::log::Writef("nightchase: ran %d frames of scene %d (seed %u)", frames,
                        world.activeSceneIndex(), options.seed);
    return status;
}
