// The AI killer sees and catches a survivor in reach and in front of it, but not one behind
// a wall. The killer is turned to face +x (down the map) when it is revealed.
#include "ScenarioFixture.h"

#include "combat/vision/FieldOfView.h"

namespace {

struct SightCase {
    const char* what;
    const char* map;
    bool caught;
};

// The killer AI1 is forced; the player stands still below it, just within its reach of 0.7
// (moved there once the killer has turned), or two cells below it behind a wall.
constexpr const char* kHeader = "name: Sight\nkiller: yes\nside: ai\nshow-time: 0.05\ndoor A: a\nmap:\n";
constexpr float kInReach = 0.6f;

class KillerSight : public ::testing::TestWithParam<SightCase> {};

TEST_P(KillerSight, CatchesOnlyWhatItSeesInReach) {
    engine::log::SetEnabled(false);
    ScenarioMatch m(2);
    ASSERT_TRUE(m.LoadMap(std::string(kHeader) + GetParam().map));
    HumanBase* killer = m.Character("AI1");
    HumanBase* player = PlayerControl::Instance;
    m.Tap();
    ASSERT_TRUE(m.RunUntil([] { return ZombieShowTimer::HasZombie; }, 2));
    ASSERT_EQ(ZombieShowTimer::ZombiePlayer, killer);
    ASSERT_TRUE(m.RunUntil([&] { return killer->IsZombie(); }, 3));
    if (GetParam().caught) player->transform().SetPosition(killer->Position() + engine::Vector3(kInReach, 0, 0));
    // The reveal is staged with the match frozen; the cone goes up when it resumes.
    ASSERT_TRUE(m.RunUntil([&] { return GameManager::Speed > 0.5f && m.reveal().fieldView->isActiveAndEnabled(); }, 6));
    m.RunUntil([&] { return player->IsDead; }, 1.0f);
    EXPECT_EQ(player->IsDead, GetParam().caught);
    EXPECT_EQ(player->BeDiscovered || player->IsDead, GetParam().caught);
    if (GetParam().caught) {
        EXPECT_EQ(m.Events(MatchEventKind::Catch), 1);
        EXPECT_TRUE(GameManager::isDead);
    }
    engine::log::SetEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(Scenario, KillerSight,
                         ::testing::Values(SightCase{"InReachInFront",
                                                     "#######\n"
                                                     "#..a..#\n"
                                                     "#..&..#\n"
                                                     "#..@..#\n"
                                                     "#.....#\n"
                                                     "###A###\n",
                                                     true},
                                           SightCase{"BehindAWall",
                                                     "#######\n"
                                                     "#..a..#\n"
                                                     "#..&..#\n"
                                                     "#.###.#\n"
                                                     "#..@..#\n"
                                                     "###A###\n",
                                                     false}),
                         [](const ::testing::TestParamInfo<SightCase>& p) { return p.param.what; });

}  // namespace
