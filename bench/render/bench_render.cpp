// The window's frame on the software renderer (Mesa llvmpipe, 2 threads) at 1280 x 720 under
// a private virtual X display: a level with five characters and the vision cone, drawn
// (waiting for the drawing to finish) and drawn then shown; the same scene stepped headless;
// and the time from start to the first drawn frame.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "LevelScene.h"
#include "XvfbSession.h"
#include "common/CountingAllocator.h"
#include "platform/core/World.h"
#include "platform/render/Light.h"
#include "platform/window/GlRenderer.h"
#include "platform/window/Window.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;
constexpr float kFrame = 1.0f / 60.0f;

// Everything between "the program starts its front-end" and a frame on screen.
struct FrontEnd {
    std::unique_ptr<Window> window;
    std::unique_ptr<GlRenderer> renderer;
    std::unique_ptr<World> world;
    renderbench::LevelScene scene;
    std::string error;

    bool Open() {
        WindowOptions options;
        options.vsync = false;  // measure drawing, not the display's rate
        window = Window::Open(options, error);
        if (!window) return false;
        renderer = GlRenderer::Create(error);
        if (!renderer) return false;
        world = std::make_unique<World>(1);
        renderbench::BuildLevelScene(*world, scene);
        world->AddSystem(renderer.get());
        renderer->SetInterfaceSource([this] { return &scene.hud; });
        return true;
    }
    void Frame(bool present) {
        window->PollEvents();
        world->Step(kFrame);
        if (present)
            window->Present();
        else
            renderer->Finish();
    }
    ~FrontEnd() {
        if (world && renderer) world->RemoveSystem(renderer.get());
        world.reset();
        renderer.reset();
        window.reset();
    }
};

std::unique_ptr<FrontEnd> shared;  // the window the frame benchmarks draw in

FrontEnd* SharedFrontEnd(benchmark::State& state) {
    if (!shared) {
        shared = std::make_unique<FrontEnd>();
        if (!shared->Open()) {
            state.SkipWithError(shared->error.c_str());
            return nullptr;
        }
        for (int i = 0; i < 30; ++i) shared->Frame(true);  // buffers grown, shaders warm
    }
    return shared.get();
}

void ReportFrame(benchmark::State& state, const FrontEnd& f, long allocationsBefore) {
    bench::ReportAllocations(state, allocationsBefore);  // first: adding counters allocates
    const RenderStats& s = f.renderer->stats();
    state.counters["triangles"] = s.triangles;
    state.counters["draw_calls"] = s.drawCalls;
    state.counters["particles"] = s.particles;
}

// One frame of the level: game step, drawing, and waiting for the drawing to finish; with
// the sun's shadows on (as the game starts) and off (as the frame-rate guard leaves them).
void BM_LevelFrame(benchmark::State& state) {
    FrontEnd* f = SharedFrontEnd(state);
    if (!f) return;
    f->scene.sun->shadows = state.range(0) != 0;
    for (int i = 0; i < 3; ++i) f->Frame(false);  // the shadowed shader variants made
    const long before = bench::heapAllocations.load();
    for (auto _ : state) f->Frame(false);
    ReportFrame(state, *f, before);
    state.counters["shadow_draw_calls"] = f->renderer->stats().shadowDrawCalls;
    f->scene.sun->shadows = true;
}
BENCHMARK(BM_LevelFrame)->ArgName("shadows")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same frame shown in the window (the copy to the X display included).
void BM_LevelFramePresented(benchmark::State& state) {
    FrontEnd* f = SharedFrontEnd(state);
    if (!f) return;
    const long before = bench::heapAllocations.load();
    for (auto _ : state) f->Frame(true);
    ReportFrame(state, *f, before);
}
BENCHMARK(BM_LevelFramePresented)->Unit(benchmark::kMillisecond)->UseRealTime();

// The level's render-model work without drawing (the vision cone's fan rebuilt, particles
// simulated, five characters moved): what a headless run pays for the scene.
void BM_LevelSceneStepHeadless(benchmark::State& state) {
    World world;
    renderbench::LevelScene scene;
    renderbench::BuildLevelScene(world, scene);
    for (int i = 0; i < 30; ++i) world.Step(kFrame);
    const long before = bench::heapAllocations.load();
    for (auto _ : state) world.Step(kFrame);
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_LevelSceneStepHeadless)->Unit(benchmark::kMicrosecond);

// Window, context, shaders, the level and its first frame on screen, from nothing.
void BM_StartToFirstFrame(benchmark::State& state) {
    for (auto _ : state) {
        FrontEnd f;
        if (!f.Open()) {
            state.SkipWithError(f.error.c_str());
            return;
        }
        f.Frame(true);
        f.renderer->Finish();
    }
}
BENCHMARK(BM_StartToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The first start of the process is the one a player waits for (the driver is loaded then).
double ColdStartToFirstFrame(std::string& error) {
    const auto start = Clock::now();
    FrontEnd f;
    if (!f.Open()) {
        error = f.error;
        return -1;
    }
    f.Frame(true);
    f.renderer->Finish();
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // The floor we design for: llvmpipe with two threads.
    setenv("LP_NUM_THREADS", "2", 0);
    std::string error;
    std::unique_ptr<testsupport::XvfbSession> display;
    if (!testsupport::XvfbSession::Available()) {
        std::printf("bench_render: Xvfb is not installed; nothing measured\n");
        return 0;
    }
    display = testsupport::XvfbSession::Start(error);
    if (!display) {
        std::printf("bench_render: %s; nothing measured\n", error.c_str());
        return 0;
    }
    const double cold = ColdStartToFirstFrame(error);
    if (cold < 0) {
        std::printf("bench_render: no window: %s\n", error.c_str());
        return 0;
    }
    std::printf("start to first drawn frame (cold, first window of the process): %.1f ms\n", cold);
    std::printf("software renderer threads: LP_NUM_THREADS=%s\n", std::getenv("LP_NUM_THREADS"));
    benchmark::RunSpecifiedBenchmarks();
    shared.reset();
    benchmark::Shutdown();
    return 0;
}
