// Whole matches on each shipped level, played by the autoplay policy, headless on one core:
//   BM_LevelWholeMatch/N   level N; sim_seconds_per_second is the times-real-time figure
// Every level should run at least 3,000 times real time; bench/scripts/side_by_side.py prints
// each level's figure beside a baseline build's from the same run.
#include <filesystem>
#include <string>

#include "RunningMatch.h"

namespace {

int ShippedLevelCount() {
    int n = 0;
    while (std::filesystem::exists(std::string(NC_ASSET_DIR) + "/levels/level" + std::to_string(n + 1) + ".txt")) ++n;
    return n;
}

void BM_LevelWholeMatch(benchmark::State& state) {
    bench::HeadlessLikeTheGame();
    const int level = static_cast<int>(state.range(0));
    bench::PlayWholeMatches(state, [level](HeadlessMatch& m, std::string& e) { return m.Load(level, e); });
}
BENCHMARK(BM_LevelWholeMatch)->DenseRange(1, ShippedLevelCount())->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
