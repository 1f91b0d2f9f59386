// The level number, the scene of each level, and starting a level.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "platform/core/World.h"
#include "platform/store/PreferenceStore.h"
#include "progression/levels/LevelSetting.h"

namespace {

// The level, the preference store and the report hook are static and outlast a test, so they are
// reset both before and after each one.
class LevelSettingTest : public ::testing::Test {
protected:
    void SetUp() override { Fresh(); }
    void TearDown() override { Fresh(); }
    static void Fresh() {
        engine::SetPreferenceStore(nullptr);
        LevelSetting::Reset();
        // The report is a plain pointer to an object local to a test. Clearing it keeps the static
        // from pointing at something already destroyed.
        LevelSetting::SetLevelReport(nullptr);
    }
};

struct RecordingReport : ILevelReport {
    std::vector<std::string> levels;
    // Copies the text, since a string_view need not stay valid after the call.
    void LogAchievedLevelEvent(std::string_view levelText) override { levels.emplace_back(levelText); }
};

int searchingHeard = 0;
void OnSearching() { ++searchingHeard; }

}  // namespace

TEST_F(LevelSettingTest, StartsAtLevelOneAndPersistsEveryChange) {
    EXPECT_EQ(LevelSetting::Value(), 1);
    LevelSetting::SetValue(7);
    EXPECT_EQ(engine::Preferences().GetInt("Level", 0), 7);
    // Drops the level held in memory but not the stored preference, as a restart of the game
    // would.
    LevelSetting::Reset();
    EXPECT_EQ(LevelSetting::Value(), 7) << "a new run reads the stored level";
}

TEST_F(LevelSettingTest, ObserversHearTheLevelChange) {
    std::vector<int> seen;
    // The observer is called at once with the current level, which is the leading 1 in the
    // expected list. The second SetValue(2) changes nothing and is not heard.
    auto subscription = LevelSetting::Level().Property.Subscribe([&](const int& v) { seen.push_back(v); });
    LevelSetting::SetValue(2);
    LevelSetting::SetValue(2);
    LevelSetting::SetValue(3);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

TEST(LevelSceneCycle, SceneOfEachLevel) {
    // Past the end of the list, levels cycle through scenes 4 up to the last. With 31 scenes that
    // is a cycle of 27: level 57 gives 4 + (57 - 4) mod 27 = 30, and level 58 gives 4 again.
    struct Case {
        int level, sceneCount, scene;
    } cases[] = {
        {1, 31, 1},   {3, 31, 3},   {4, 31, 4},   {30, 31, 30}, {31, 31, 4},  {32, 31, 5},
        {57, 31, 30}, {58, 31, 4},  {1, 5, 1},    {4, 5, 4},    {5, 5, 4},    {6, 5, 4},
        {100, 5, 4},  {5, 6, 5},    {6, 6, 4},    {7, 6, 5},    {8, 6, 4},    {13, 13, 4},
        // Out of the normal range: below level 1, and scene lists too short to cycle.
        {0, 31, 1},   {-5, 31, 1},  {9, 4, 3},    {2, 4, 2},    {3, 1, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LevelSetting::SceneIndexFor(c.level, c.sceneCount), c.scene)
            << "level " << c.level << " with " << c.sceneCount << " scenes";
}

TEST(LevelSceneCycle, LevelTextIsZeroPadded) {
    EXPECT_EQ(LevelSetting::LevelText(1), "001");
    EXPECT_EQ(LevelSetting::LevelText(7), "007");
    EXPECT_EQ(LevelSetting::LevelText(42), "042");
    EXPECT_EQ(LevelSetting::LevelText(1234), "1234");
}

TEST_F(LevelSettingTest, GetLevelIndexUsesTheWorldsSceneList) {
    engine::World world;
    // The entries can all be the same because only the length of the list matters here.
    std::vector<std::string> scenes(31, "scenes/none");
    world.SetSceneList(scenes);
    LevelSetting::SetValue(31);
    EXPECT_EQ(LevelSetting::GetLevelIndex(), 4);
    LevelSetting::SetValue(30);
    EXPECT_EQ(LevelSetting::GetLevelIndex(), 30);
}

TEST_F(LevelSettingTest, LoadNowLevelReportsLoadsAndBroadcastsSearching) {
    engine::World world;
    world.SetSceneList({"scenes/s0", "scenes/s1", "scenes/s2", "scenes/s3", "scenes/s4"});
    RecordingReport report;
    LevelSetting::SetLevelReport(&report);
    // The counter is shared by the whole process, so it is zeroed before the listener is added.
    searchingHeard = 0;
    EventCenter::AddListener(GameEvents::Searching, &OnSearching);

    LevelSetting::LoadNowLevel();
    EXPECT_EQ(report.levels, (std::vector<std::string>{"001"}));
    EXPECT_EQ(searchingHeard, 1);
    // The load happens at the end of the frame: scene 1's file is the one asked for.
    world.Step(1.0f / 60);
    // No such scene file exists, so the load error is what tells which scene was asked for: level
    // 1 of five scenes is index 1.
    EXPECT_NE(world.lastLoadError().find("scenes/s1"), std::string::npos) << world.lastLoadError();
    EventCenter::RemoveListener(GameEvents::Searching, &OnSearching);
}
