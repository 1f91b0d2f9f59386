// Whole matches and single frames of a match, headless:
//   BM_WholeMatch        simulated match seconds per wall-clock second (target >= 1,000 x)
//   BM_Frame/5           one frame of a level with 5 characters, in steady play
//   BM_Frame/100         one frame of a stress level with 100 characters
// Each frame benchmark also reports heap allocations per frame (target 0) and the share of
// frames that allocate at all.
#include <benchmark/benchmark.h>

#include <string>

#include "RunningMatch.h"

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

bool LoadLevelOrStress(int characters, HeadlessMatch& match, std::string& error) {
    return characters == 5 ? match.Load(2, error) : match.LoadMap("stress.txt", StressMap(), error);
}

void BM_Frame(benchmark::State& state) {
    bench::HeadlessLikeTheGame();
    const int characters = static_cast<int>(state.range(0));
    bench::RunningMatch running([characters](HeadlessMatch& m, std::string& e) { return LoadLevelOrStress(characters, m, e); });
    bench::MeasureFrames(state, running);
}
BENCHMARK(BM_Frame)->Arg(5)->Arg(100)->Unit(benchmark::kMicrosecond);

void BM_WholeMatch(benchmark::State& state) {
    bench::HeadlessLikeTheGame();
    bench::PlayWholeMatches(state, [](HeadlessMatch& m, std::string& e) { return m.Load(2, e); });
}
BENCHMARK(BM_WholeMatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
