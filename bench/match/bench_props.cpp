// A match with every prop and the hook in play, headless:
//   BM_PropsFrame       one frame in steady play: the AI killer throws the hook, sets traps
//                       and scans; AI survivors get boosts and a shield; the player (played
//                       by the autoplay) holds stock of every prop and uses it
//   BM_PropsWholeMatch  simulated match seconds per wall-clock second (target >= 1,000 x)
// The frame benchmark reports heap allocations per frame (target 0 outside spawns from the
// prewarmed pool) and the share of frames that allocate at all.
#include <benchmark/benchmark.h>

#include <string>

#include "RunningMatch.h"
#include "combat/props/PropsManager.h"

namespace {

// The hook thrower as killer, the props of level 15 on, five characters.
constexpr const char* kPropsMap =
    "name: Props\nkiller: yes\nside: any\nshow-time: 1\nkiller-weapon: hook\nprop-level: 15\n"
    "door A: a\ndoor B: a\nmap:\n"
    "########################\n"
    "#.@.......#............#\n"
    "#...a.....=.......a....#\n"
    "#.........#............#\n"
    "#...&.....#.....&......A\n"
    "#......................A\n"
    "#.....######..######...#\n"
    "#......................#\n"
    "#..&....a.....&.....a..#\n"
    "#......................#\n"
    "###########BB###########\n";

bool LoadPropsMatch(HeadlessMatch& match, std::string& error) {
    if (!match.LoadMap("props.txt", kPropsMap, error)) return false;
    for (int k = 0; k < kPropTypeCount; ++k) PropsManager::SetPropNum(static_cast<PropType>(k), 99);
    return true;
}

void BM_PropsFrame(benchmark::State& state) {
    bench::HeadlessLikeTheGame();
    bench::RunningMatch running(&LoadPropsMatch);
    bench::MeasureFrames(state, running);
}
BENCHMARK(BM_PropsFrame)->Unit(benchmark::kMicrosecond);

void BM_PropsWholeMatch(benchmark::State& state) {
    bench::HeadlessLikeTheGame();
    bench::PlayWholeMatches(state, &LoadPropsMatch);
}
BENCHMARK(BM_PropsWholeMatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
