// Whole matches and single frames of a match, headless:
//   BM_WholeMatch        simulated match seconds per wall-clock second (target >= 1,000 x)
//   BM_Frame/5           one frame of a level with 5 characters, in steady play
//   BM_Frame/100         one frame of a stress level with 100 characters
// Each frame benchmark also reports heap allocations per frame (target 0) and the share of
// frames that allocate at all.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/HeadlessMatch.h"
#include "app/Registration.h"
#include "common/CountingAllocator.h"
#include "foundation/events/EventCenter.h"
#include "match/controller/GameManager.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/render/ScreenInfo.h"

namespace {

// A 38 × 38 hall with the player, 99 AI characters and four switches.
std::string StressMap() {
    std::string map = "name: Stress\nkiller: yes\nside: ai\nshow-time: 0.5\ndoor A: a\nmap:\n";
    constexpr int kSize = 38;
    int ais = 0;
    for (int r = 0; r < kSize; ++r) {
        std::string row(kSize, '.');
        row.front() = row.back() = '#';
        if (r == 0 || r == kSize - 1) row.assign(kSize, '#');
        if (r == kSize - 1) row[kSize / 2] = 'A';
        for (int c = 2; r >= 2 && r < kSize - 2 && c < kSize - 2; c += 3)
            if (r % 3 == 0 && ais < 99) {
                row[static_cast<std::size_t>(c)] = '&';
                ++ais;
            }
        if (r == 1) row[1] = '@';
        if (r == 2 || r == kSize - 3) row[3] = row[kSize - 4] = 'a';
        map += row + "\n";
    }
    return map;
}

// One match kept going for the frame benchmarks: a new one is loaded when it ends.
class RunningMatch {
public:
    explicit RunningMatch(int characters) : characters_(characters) {}

    void Step() {
        if (!match_ || match_->Over() || GameManager::isWin || GameManager::isDead) Restart();
        match_->Step();
    }
    long allocationsWhileLoading() const { return loadAllocations_; }

private:
    void Restart() {
        const long before = bench::heapAllocations.load();
        match_.reset();
        world_.reset();
        EventCenter::Clear();
        world_ = std::make_unique<engine::World>(++seed_);
        match_ = std::make_unique<HeadlessMatch>(*world_);
        match_->SetAutoplay(true);
        std::string error;
        const bool loaded = characters_ == 5 ? match_->Load(2, error) : match_->LoadMap("stress.txt", StressMap(), error);
        if (!loaded) std::fprintf(stderr, "%s\n", error.c_str());
        match_->Tap();
        // Past the reveal and its staging: steady play.
        for (int i = 0; i < 6 * 60; ++i) match_->Step();
        loadAllocations_ += bench::heapAllocations.load() - before;
    }

    int characters_;
    std::uint32_t seed_ = 0;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<HeadlessMatch> match_;
    long loadAllocations_ = 0;
};

void BM_Frame(benchmark::State& state) {
    RegisterAllComponents();
    engine::ScreenInfo::SetDrawn(false);  // as `nightchase --headless` runs
    engine::log::SetEnabled(false);
    RunningMatch running(static_cast<int>(state.range(0)));
    running.Step();
    const long before = bench::heapAllocations.load();
    const long loadingBefore = running.allocationsWhileLoading();
    // Frames that allocate at all: the events that spawn a template or start a routine (a
    // catch leaves a rescue point and blood), not the frame's own work.
    long framesAllocating = 0;
    for (auto _ : state) {
        const long frameBefore = bench::heapAllocations.load() - running.allocationsWhileLoading();
        running.Step();
        framesAllocating += bench::heapAllocations.load() - running.allocationsWhileLoading() != frameBefore;
    }
    const long during =
        bench::heapAllocations.load() - before - (running.allocationsWhileLoading() - loadingBefore);
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(during) / frames);
    state.counters["frames_allocating"] = benchmark::Counter(static_cast<double>(framesAllocating) / frames);
}
BENCHMARK(BM_Frame)->Arg(5)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_WholeMatch(benchmark::State& state) {
    RegisterAllComponents();
    engine::ScreenInfo::SetDrawn(false);  // as `nightchase --headless` runs
    engine::log::SetEnabled(false);
    double simulated = 0;
    std::uint32_t seed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        EventCenter::Clear();
        auto world = std::make_unique<engine::World>(++seed);
        auto match = std::make_unique<HeadlessMatch>(*world);
        match->SetAutoplay(true);
        std::string error;
        match->Load(2, error);
        state.ResumeTiming();
        const MatchOutcome outcome = match->Play();
        simulated += outcome.frames * HeadlessMatch::kFrame;
        state.PauseTiming();
        match.reset();
        world.reset();
        state.ResumeTiming();
    }
    state.counters["sim_seconds_per_second"] = benchmark::Counter(simulated, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WholeMatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
