#pragma once
// Matches for the benchmarks, headless as `nightchase --headless` runs them, played by the
// autoplay policy:
//   RunningMatch    one match kept going for the frame benchmarks (a new one when it ends)
//   MeasureFrames   one frame per iteration, with heap allocations per frame, the share of
//                   frames that allocate at all and the timed frames per match; the reload of
//                   a finished match is neither timed nor counted (it once made up about 30 %
//                   of the frame's figure)
//   PlayWholeMatches whole matches, simulated seconds per wall-clock second
#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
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

namespace bench {

// Loads the level into a fresh match; false with the reason in `error`.
using MatchLoader = std::function<bool(HeadlessMatch&, std::string& error)>;

inline void HeadlessLikeTheGame() {
    RegisterAllComponents();
    engine::ScreenInfo::SetDrawn(false);
    engine::log::SetEnabled(false);
}

class RunningMatch {
public:
    explicit RunningMatch(MatchLoader load) : load_(std::move(load)) {}

    // The match has ended (or none is loaded): Restart() before the next Step().
    bool NeedsRestart() const { return !match_ || match_->Over() || GameManager::isWin || GameManager::isDead; }
    void Step() { match_->Step(); }
    // A new match with the next seed, taken past the reveal and its staging into steady play.
    void Restart() {
        match_.reset();
        world_.reset();
        world_ = std::make_unique<engine::World>(++seed_);
        match_ = std::make_unique<HeadlessMatch>(*world_);
        match_->SetAutoplay(true);
        std::string error;
        if (!load_(*match_, error)) std::fprintf(stderr, "%s\n", error.c_str());
        match_->Tap();
        // Past the reveal and its staging: steady play.
        for (int i = 0; i < 6 * 60; ++i) match_->Step();
    }

private:
    MatchLoader load_;
    std::uint32_t seed_ = 0;
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<HeadlessMatch> match_;
};

// `characters` > 0 adds the counter "per_character": the frame's time shared out among them.
inline void MeasureFrames(benchmark::State& state, RunningMatch& running, int characters = 0) {
    if (running.NeedsRestart()) running.Restart();
    running.Step();
    long allocations = 0;
    // Frames that allocate at all: the events that spawn a template or start a routine (a
    // catch leaves a rescue point and blood), not the frame's own work.
    long framesAllocating = 0;
    long matches = 1;
    for (auto _ : state) {
        if (running.NeedsRestart()) {
            state.PauseTiming();
            running.Restart();
            ++matches;
            state.ResumeTiming();
        }
        const long before = heapAllocations.load();
        traceAllocations = true;
        running.Step();
        traceAllocations = false;
        const long made = heapAllocations.load() - before;
        allocations += made;
        framesAllocating += made != 0;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(allocations) / frames);
    state.counters["frames_allocating"] = benchmark::Counter(static_cast<double>(framesAllocating) / frames);
    // Steady play of a short match is mostly its first frames after the staging (everyone
    // setting out at once): read the frame's figure together with how long the matches ran.
    state.counters["frames_per_match"] = benchmark::Counter(frames / static_cast<double>(matches));
    if (characters > 0)
        state.counters["per_character"] =
            benchmark::Counter(characters, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

inline void PlayWholeMatches(benchmark::State& state, const MatchLoader& load) {
    double simulated = 0;
    std::uint32_t seed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto world = std::make_unique<engine::World>(++seed);
        auto match = std::make_unique<HeadlessMatch>(*world);
        match->SetAutoplay(true);
        std::string error;
        if (!load(*match, error)) std::fprintf(stderr, "%s\n", error.c_str());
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

}  // namespace bench
