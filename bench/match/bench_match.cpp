// Whole matches and single frames of a match, headless:
//   BM_WholeMatch        simulated match seconds per wall-clock second (target >= 2,000 x)
//   BM_Frame/5           one frame of a level with 5 characters, in steady play
//   BM_Frame/N           one frame of the stress hall with N characters (20, 100, 200)
// Each frame benchmark also reports heap allocations per frame (target 0), the share of
// frames that allocate at all, and the frame's time per character: with the queries' broad
// phase and a crowd sized to the level, 200 characters cost each at most 1.3 times what 20 do.
#include <benchmark/benchmark.h>

#include <string>

#include "RunningMatch.h"

namespace {

constexpr int kHallSize = 38;

// A 38 × 38 hall with the player, `characters` − 1 AI characters spread evenly over it (every
// third cell of every third row while they fit, else every second) and four switches.
std::string StressMap(int characters) {
    std::string map = "name: Stress\nkiller: yes\nside: ai\nshow-time: 0.5\ndoor A: a\nmap:\n";
    const int aiWanted = characters - 1;
    const int lattice = (kHallSize - 4 + 2) / 3;
    const int step = lattice * lattice >= aiWanted ? 3 : 2;
    int ais = 0;
    for (int r = 0; r < kHallSize; ++r) {
        std::string row(kHallSize, '.');
        row.front() = row.back() = '#';
        if (r == 0 || r == kHallSize - 1) row.assign(kHallSize, '#');
        if (r == kHallSize - 1) row[kHallSize / 2] = 'A';
        for (int c = 2; r >= 2 && r < kHallSize - 2 && c < kHallSize - 2; c += step)
            if (r % step == 0 && ais < aiWanted) {
                row[static_cast<std::size_t>(c)] = '&';
                ++ais;
            }
        if (r == 1) row[1] = '@';
        if (r == 2 || r == kHallSize - 3) row[3] = row[kHallSize - 4] = 'a';
        map += row + "\n";
    }
    return map;
}

bool LoadLevelOrStress(int characters, HeadlessMatch& match, std::string& error) {
    return characters == 5 ? match.Load(2, error) : match.LoadMap("stress.txt", StressMap(characters), error);
}

void BM_Frame(benchmark::State& state) {
    bench::HeadlessLikeTheGame();
    const int characters = static_cast<int>(state.range(0));
    bench::RunningMatch running([characters](HeadlessMatch& m, std::string& e) { return LoadLevelOrStress(characters, m, e); });
    bench::MeasureFrames(state, running, characters);
}
BENCHMARK(BM_Frame)->Arg(5)->Arg(20)->Arg(100)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_WholeMatch(benchmark::State& state) {
    bench::HeadlessLikeTheGame();
    bench::PlayWholeMatches(state, [](HeadlessMatch& m, std::string& e) { return m.Load(2, e); });
}
BENCHMARK(BM_WholeMatch)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
