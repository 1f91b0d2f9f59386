// One frame of the game as the player sees it: level 4 in play (the killer revealed, four
// survivors about) with the real HUD over it, drawn by the software renderer (Mesa llvmpipe,
// 2 threads) under a private virtual X display, at 1280 x 720 and full HD. The frame is the
// game step, the interface's layout and drawing, and waiting for the drawing to finish.
// The third argument is the height of the scene's 16:9 pixel cap: 720 is the game's default
// (full HD draws the 3D scene at 1280 x 720 and stretches it), 540 a cheaper one, 0 none
// (the scene at the window's size).
// "allocs_per_frame" counts heap allocations inside the measured frames; "cpu_ms_all_threads"
// is the process's CPU time per frame, the renderer's threads included.
//
// BM_GameFrameAsPlayed is the frame of the window's own loop, the one bench/scripts/window_loop.py
// times from outside: the walls between the camera and the player drawn see-through, the
// picture presented (Present, not only waiting for the drawing), the autoplay playing level 4
// with seed 2; the frames measured are frames 401 to 700 of the match, as there. Each
// repetition plays the match again from its start, so every repetition measures the same
// level states, frame by frame.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "XvfbSession.h"
#include "app/HeadlessMatch.h"
#include "app/Registration.h"
#include "common/CountingAllocator.h"
#include "foundation/events/EventCenter.h"
#include "match/camera/CameraFllow.h"
#include "match/camera/SeeThroughWalls.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/BuiltinSprites.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/InterfaceInput.h"
#include "platform/window/Window.h"
#include "progression/levels/LevelSetting.h"
#include "ui/panels/UIPanelManager.h"

namespace {

using namespace engine;

struct GameFrontEnd {
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<World> world;
    std::unique_ptr<ui::UiSystem> ui;
    std::unique_ptr<HeadlessMatch> match;
    std::string error;

    bool asPlayed = false;  // see-through walls, Present and the autoplay, as the window's loop runs

    bool Open(int width, int height) {
        WindowOptions options;
        options.vsync = false;
        options.width = width;
        options.height = height;
        window = Window::Open(options, error);
        if (!window) return false;
        renderer = GlRenderer::Create(error);
        if (!renderer) return false;
        if (asPlayed) return true;  // each repetition starts its own match
        if (!StartMatch()) return false;
        // Past the reveal and the morph: the clock runs and the HUD is complete.
        for (int i = 0; i < 600 && !ZombieShowTimer::HasZombie; ++i) Frame();
        for (int i = 0; i < 180; ++i) Frame();
        return true;
    }
    // Level 4 from its start in a new world, seed 2, the first tap given.
    bool StartMatch() {
        EndMatch();
        world = std::make_unique<World>(2);
        ui = std::make_unique<ui::UiSystem>(*world);
        match = std::make_unique<HeadlessMatch>(*world);
        match->SetAutoplay(asPlayed);
        LevelSetting::SetValue(4);
        if (!match->Load(4, error)) return false;
        renderer->SetInterfaceSource([this] { return &ui->BuildDrawList(); });
        world->AddSystem(renderer.get());
        if (asPlayed) {
            if (Camera* camera = CameraFllow::LevelCamera(*world)) camera->gameObject().AddComponent<SeeThroughWalls>();
        }
        match->Tap();
        return true;
    }
    void EndMatch() {
        if (world && renderer) world->RemoveSystem(renderer.get());
        if (renderer) renderer->SetInterfaceSource(nullptr);
        match.reset();
        ui.reset();
        world.reset();
    }
    void Frame() {
        window->PollEvents();
        FeedInterface(*ui, *world);
        if (asPlayed) {
            match->Step();
            window->Present();
        } else {
            world->Step(HeadlessMatch::kFrame);
            renderer->Finish();
        }
    }
    ~GameFrontEnd() {
        EndMatch();
        renderer.reset();
        window.reset();
    }
};

// CPU time of every thread of the process (the renderer's included): a frame's cost that a
// loaded machine inflates far less than the wall clock.
double ProcessCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// One front end per size and kind, kept while the benchmark library calls the function again.
std::unique_ptr<GameFrontEnd> shared;
int sharedWidth = 0;
bool sharedAsPlayed = false;

GameFrontEnd* FrontEndOf(benchmark::State& state, bool asPlayed = false) {
    const int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    if (!shared || sharedWidth != width || sharedAsPlayed != asPlayed) {
        shared.reset();
        shared = std::make_unique<GameFrontEnd>();
        shared->asPlayed = asPlayed;
        sharedWidth = width;
        sharedAsPlayed = asPlayed;
        if (!shared->Open(width, height)) {
            state.SkipWithError(shared->error.c_str());
            return nullptr;
        }
    }
    return shared.get();
}

// The measured frames: wall time by the benchmark, and the process's CPU over all its
// threads (the software renderer's too), the allocations and the last frame's draw figures.
void MeasureFrames(benchmark::State& state, GameFrontEnd& f) {
    const long before = bench::heapAllocations.load();
    const double cpuBefore = ProcessCpuSeconds();
    for (auto _ : state) f.Frame();
    const double cpuSeconds = ProcessCpuSeconds() - cpuBefore;
    bench::ReportAllocations(state, before);
    state.counters["cpu_ms_all_threads"] = cpuSeconds * 1000.0 / static_cast<double>(state.iterations());
    const RenderStats& s = f.renderer->stats();
    state.counters["triangles"] = s.triangles;
    state.counters["draw_calls"] = s.drawCalls;
}

void BM_GameFrameWithHud(benchmark::State& state) {
    GameFrontEnd* f = FrontEndOf(state);
    if (!f) return;
    const int capHeight = static_cast<int>(state.range(2));
    f->renderer->SetSceneCap(capHeight * 16 / 9, capHeight);
    f->Frame();  // the scene's picture is made for this cap outside the measured frames
    MeasureFrames(state, *f);
    state.counters["scene_width"] = f->renderer->stats().sceneWidth;
}
BENCHMARK(BM_GameFrameWithHud)
    ->Args({1280, 720, 720})
    ->Args({1920, 1080, 720})
    ->Args({1920, 1080, 540})
    ->Args({1920, 1080, 0})->Unit(benchmark::kMillisecond)->UseRealTime();

// The window loop's frames before the measured ones (its start-up menu frame included).
constexpr int kFramesBeforeMeasured = 400;
constexpr int kMeasuredFrames = 300;

void BM_GameFrameAsPlayed(benchmark::State& state) {
    GameFrontEnd* f = FrontEndOf(state, true);
    if (!f) return;
    if (!f->StartMatch()) {
        state.SkipWithError(f->error.c_str());
        return;
    }
    for (int i = 1; i < kFramesBeforeMeasured; ++i) f->Frame();
    MeasureFrames(state, *f);
}
BENCHMARK(BM_GameFrameAsPlayed)
    ->Args({1280, 720})
    ->Args({1920, 1080})
    ->Iterations(kMeasuredFrames)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same match headless, with the HUD laid out and drawn into its list each frame but no
// window: the interface's own per-frame cost and allocations.
void BM_HudFrameHeadless(benchmark::State& state) {
    World world(2);
    ui::UiSystem ui(world);
    HeadlessMatch match(world);
    LevelSetting::SetValue(4);
    std::string error;
    if (!match.Load(4, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    match.Tap();
    for (int i = 0; i < 600 && !ZombieShowTimer::HasZombie; ++i) match.Step();
    for (int i = 0; i < 180; ++i) match.Step();
    // The last seconds of the clock, so the pulse runs too; within one match's length.
    ZombieShowTimer* reveal = world.FindObjectOfType<ZombieShowTimer>();
    const long before = bench::heapAllocations.load();
    for (auto _ : state) {
        if (reveal) reveal->GameTimer.timer = reveal->GameTimer.DurationTime - 7.5f;
        match.Step();
        benchmark::DoNotOptimize(ui.BuildDrawList());
    }
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_HudFrameHeadless)->Unit(benchmark::kMicrosecond)->Iterations(1200);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    setenv("LP_NUM_THREADS", "2", 0);  // the floor we design for
    if (!testsupport::XvfbSession::Available()) {
        std::printf("bench_game_frame: Xvfb is not installed; nothing measured\n");
        return 0;
    }
    std::string error;
    auto display = testsupport::XvfbSession::Start(error, 1920, 1080);
    if (!display) {
        std::printf("bench_game_frame: %s; nothing measured\n", error.c_str());
        return 0;
    }
    RegisterAllComponents();
    GenerateBuiltinSprites();
    UIPanelManager::Install();
    std::printf("software renderer threads: LP_NUM_THREADS=%s\n", std::getenv("LP_NUM_THREADS"));
    benchmark::RunSpecifiedBenchmarks();
    shared.reset();
    benchmark::Shutdown();
    return 0;
}
