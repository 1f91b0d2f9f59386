// The levels' baked walkable surfaces, as the build makes them (tools/surfacebake): every
// shipped level, played with any seed and on either side, reads its surface from its bake. A
// level that gathered other walls at each load (or a bake made from other walls than the
// game finds) would build its surface at every load again, and say so in the log.
#include "ScenarioFixture.h"
#include "app/HeadlessMatch.h"
#include "platform/data/SceneBuilder.h"
#include "platform/navigation/NavigationSystem.h"

namespace {

TEST(BakedSurfaces, EveryLevelReadsTheSurfaceTheBuildBaked) {
    engine::log::SetEnabled(true);
    std::vector<std::string> log;
    engine::log::SetSink([&](std::string_view line) {
        if (line.starts_with("navigation:")) log.emplace_back(line);
    });
    const int scenes = static_cast<int>(engine::data::ReadSceneList().size());
    ASSERT_GT(scenes, 1);
    for (int level = 1; level < scenes; ++level) {
        ForcePlayerSide(level % 2 == 0);
        ScenarioMatch m(static_cast<std::uint32_t>(level * 7));
        ASSERT_TRUE(m.LoadLevel(level));
        const engine::NavigationSystem* navigation = engine::NavigationSystem::Of(m.world);
        ASSERT_TRUE(navigation && navigation->surface()) << "level " << level;
        EXPECT_TRUE(navigation->surfaceFromBake())
            << "level " << level << " built its walkable surface: " << (log.empty() ? "no bake?" : log.back());
    }
    engine::log::SetSink(nullptr);
}

}  // namespace
