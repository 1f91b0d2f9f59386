// The walkable surface and the crowd on the benchmark level (40 × 40 units, 50 obstacles).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "common/CountingAllocator.h"
#include "BenchLevel.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavigationSystem.h"

namespace {

using engine::Vector3;

// The input is made once, before the loop, so the timed part is Build alone, with the release of
// the previous surface.
void BM_BuildSurface_40x40_50Obstacles(benchmark::State& state) {
    const engine::NavBuildInput input = bench::NavInput(bench::MakeLevel(50));
    int polygons = 0;
    for (auto _ : state) {
        auto surface = engine::NavSurface::Build(input);
        // A build that yields no surface is reported as -1 polygons, which stands out from a real
        // count.
        polygons = surface ? surface->polygonCount() : -1;
        benchmark::DoNotOptimize(surface);
    }
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BuildSurface_40x40_50Obstacles)->Unit(benchmark::kMillisecond);

// A world with the level's surface and N agents walking to random points, re-aimed on arrival.
struct CrowdScene {
    // Navigation is constructed from a reference to the world, so the world has to be declared
    // first; it is then also destroyed last.
    engine::World world{5};
    engine::NavigationSystem navigation{world};
    std::vector<engine::NavAgent*> agents;
    std::mt19937 rng{17};
    std::uniform_real_distribution<float> coordinate{-18, 18};

    explicit CrowdScene(int count) {
        navigation.BuildSurface(bench::NavInput(bench::MakeLevel(50)));
        for (int i = 0; i < count; ++i) {
            auto* g = world.CreateObject("Agent");
            g->transform().SetPosition(RandomPoint());
            auto* a = g->AddComponent<engine::NavAgent>();
            a->radius = 0.4f;
            a->speed = 2.6f;
            // Masks are bit sets: 7 holds bits 0 to 2, and 15 adds bit 3. With 5 agents that makes
            // one with 7 and four with 15.
            a->areaMask = i == 0 ? 7 : 15;  // one killer, the rest survivors
            a->autoTraverseOffMeshLink = true;
            a->SetDestination(RandomPoint());
            agents.push_back(a);
        }
        for (int i = 0; i < 30; ++i) Frame();  // paths planned, everyone under way
    }
    Vector3 RandomPoint() { return {coordinate(rng), 0, coordinate(rng)}; }
    void Frame() {
        // The distance is read once the path is no longer pending, and an agent within 0.5 of its
        // goal gets a new one, so the crowd keeps moving however long the benchmark runs.
        for (engine::NavAgent* a : agents)
            if (!a->pathPending() && a->remainingDistance() < 0.5f) a->SetDestination(RandomPoint());
        world.Step(1.0f / 60);
    }
};

void BM_CrowdFrame(benchmark::State& state) {
    CrowdScene scene(static_cast<int>(state.range(0)));
    // Taken after the scene is built and warmed up, so the set-up's allocations stay out of the
    // per-frame average.
    const auto allocationsBefore = bench::heapAllocations.load();
    for (auto _ : state) scene.Frame();
    state.counters["agents"] = static_cast<double>(state.range(0));
    state.counters["allocs/frame"] =
        benchmark::Counter(static_cast<double>(bench::heapAllocations.load() - allocationsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_CrowdFrame)->Arg(5)->Arg(100)->Unit(benchmark::kMicrosecond);

// The frame a door opens: its polygons' flags change and every agent with a destination plans
// again (5 agents waiting at the door), then the frame runs.
void BM_OpenDoorFrame(benchmark::State& state) {
    CrowdScene scene(5);
    // Start at z -3 and goal at z 12 lie on opposite sides of the middle wall at z 0, so each
    // route has to cross it.
    for (engine::NavAgent* a : scene.agents) {
        a->transform().SetPosition({0, 0, -3});
        a->SetDestination({0, 0, 12});
    }
    // Steps the world directly, because Frame() would give an agent that arrives a random new
    // goal.
    for (int i = 0; i < 60; ++i) scene.world.Step(1.0f / 60);
    bool open = false;
    for (auto _ : state) {
        // Iterations alternate between opening and closing, starting with opening, so the reported
        // time is a mean of both.
        open = !open;
        scene.navigation.SetDoorOpen(bench::kDoorId, open);
        scene.world.Step(1.0f / 60);
    }
}
BENCHMARK(BM_OpenDoorFrame)->Unit(benchmark::kMicrosecond);

// Has no world and no agents, which separates the cost of the flag change from the replanning and
// stepping in BM_OpenDoorFrame.
void BM_OpenDoorFlagsOnly(benchmark::State& state) {
    auto surface = engine::NavSurface::Build(bench::NavInput(bench::MakeLevel(50)));
    bool open = false;
    for (auto _ : state) {
        open = !open;
        surface->SetDoorOpen(bench::kDoorId, open);
    }
}
BENCHMARK(BM_OpenDoorFlagsOnly)->Unit(benchmark::kMicrosecond);

void BM_CalculatePathAcrossLevel(benchmark::State& state) {
    auto surface = engine::NavSurface::Build(bench::NavInput(bench::MakeLevel(50)));
    // Kept outside the loop, so every iteration writes its result into the same object.
    engine::NavPath path;
    for (auto _ : state) {
        // Runs between opposite corners, 3 units in from the floor's edges, with the same mask 15
        // as most of the crowd.
        surface->CalculatePath({-17, 0, -17}, {17, 0, 17}, 15, path);
        benchmark::DoNotOptimize(path);
    }
}
BENCHMARK(BM_CalculatePathAcrossLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
