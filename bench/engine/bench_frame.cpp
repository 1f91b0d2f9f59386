// One engine frame with 200 objects of 3 components each, and the routine, tween and
// delayed-call ticks. Each benchmark reports heap allocations per frame in steady state.
#include <benchmark/benchmark.h>

#include "common/CountingAllocator.h"
#include "platform/core/World.h"
#include "platform/schedule/Tweens.h"

namespace {

using namespace engine;
// Each benchmark fills a fresh world, runs it through Warm, reads the allocation counter and only
// then enters the timed loop, so setup and early growth stay out of the figure. The first times
// the whole World::Step; the other three tick a single scheduler directly, which leaves the
// components' updates out of the time.
constexpr float kFrame = 1.0f / 60.0f;

struct Spinner : Component {
    float angle = 0;
    void Update() override {
        // Ninety degrees a second: a delta of 1/60 s turns the object by 1.5 degrees.
        angle += 90 * world().time().deltaTime;
        transform().SetLocalEulerAngles({0, angle, 0});
    }
};
struct Mover : Component {
    void FixedUpdate() override { transform().Translate({0, 0, 0.01f}); }
    void LateUpdate() override {
        // At 0.01 per fixed step the object needs about 1,000 steps to pass 10, then starts again
        // from the origin, so positions stay bounded however long the run.
        if (transform().position().z > 10) transform().SetPosition({0, 0, 0});
    }
};
struct Idle : Component {};

struct Pulse : Component {
    int beats = 0;
    // Loops without end, so the routine outlives the warm-up and the timed ticks; a 0.1 s wait at
    // 1/60 s a tick makes about one tick in six a beat.
    static Routine Beat(Pulse* self) {
        for (;;) {
            ++self->beats;
            co_await WaitSeconds(0.1f);
        }
    }
};

void Warm(World& world) {
    // 120 steps are two simulated seconds, enough for about twenty beats of Pulse and four
    // half-second legs of the tween.
    for (int i = 0; i < 120; ++i) world.Step(kFrame);
}

void BM_FrameWith200Objects(benchmark::State& state) {
    World world;
    for (int i = 0; i < 200; ++i) {
        GameObject* g = world.CreateObject("obj");
        g->AddComponent<Spinner>();
        g->AddComponent<Mover>();
        g->AddComponent<Idle>();
    }
    Warm(world);
    long before = bench::heapAllocations.load();
    for (auto _ : state) world.Step(kFrame);
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_FrameWith200Objects);

void BM_RoutineTick(benchmark::State& state) {
    World world;
    for (int i = 0; i < 200; ++i) {
        auto* p = world.CreateObject("p")->AddComponent<Pulse>();
        p->StartRoutine(Pulse::Beat(p));
    }
    Warm(world);
    long before = bench::heapAllocations.load();
    // The post-increment gives each tick its own frame number, continuing from the warm-up.
    for (auto _ : state) world.routines().Tick(kFrame, kFrame, world.time().frameCount++);
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_RoutineTick);

void BM_TweenTick(benchmark::State& state) {
    World world;
    for (int i = 0; i < 200; ++i) {
        GameObject* g = world.CreateObject("t");
        DoLocalMove(g->transform(), {0, 1, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo);
    }
    Warm(world);
    long before = bench::heapAllocations.load();
    for (auto _ : state) world.tweens().Tick(kFrame, kFrame, world.time().frameCount++);
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_TweenTick);

void BM_DelayedCallTick(benchmark::State& state) {
    // 200 pending calls that never come due, as in a match waiting on long timers.
    World world;
    auto* owner = world.CreateObject("o")->AddComponent<Idle>();
    for (int i = 0; i < 200; ++i) owner->Invoke(1e9f, [] {});
    Warm(world);
    long before = bench::heapAllocations.load();
    for (auto _ : state) world.delayedCalls().Tick(kFrame, kFrame, world.time().frameCount++);
    bench::ReportAllocations(state, before);
}
BENCHMARK(BM_DelayedCallTick);

}  // namespace

BENCHMARK_MAIN();
