// Who becomes the killer: the level's forced side first, else the player with a 0.35 chance
// from the world's seeded random source.
#include "ScenarioFixture.h"
#include "combat/vision/FieldOfView.h"

namespace {

// AI1 lies caught from the start, AI2 and AI3 stand.
std::string SidesMap(const char* side) {
    return std::string("name: Sides\nkiller: yes\nside: ") + side +
           "\nshow-time: 0.5\ndoor A: a\nmap:\n"
           "#########\n"
           "#@..a..%#\n"
           "#.......#\n"
           "#&.....&#\n"
           "####A####\n";
}

HumanBase* RevealedKiller(ScenarioMatch& m) {
    m.Tap();
    EXPECT_TRUE(m.RunUntil([] { return ZombieShowTimer::HasZombie; }, 5));
    return ZombieShowTimer::ZombiePlayer;
}

class KillerChoice : public ScenarioTest {};

TEST_F(KillerChoice, ForcedSidesWinOverTheDraw) {
    struct Case {
        const char* side;
        const char* killer;
    };
    // A forced AI killer is the first AI that is not caught.
    for (const Case c : {Case{"player", "Player"}, Case{"ai", "AI2"}}) {
        for (std::uint32_t seed : {1u, 2u, 3u}) {
            ScenarioMatch m(seed);
            ASSERT_TRUE(m.LoadMap(SidesMap(c.side)));
            HumanBase* killer = RevealedKiller(m);
            ASSERT_NE(killer, nullptr);
            EXPECT_EQ(killer->gameObject().name, c.killer) << c.side << " seed " << seed;
            // It morphs once the camera has reached it.
            EXPECT_TRUE(m.RunUntil([&] { return killer->IsZombie(); }, 5));
            EXPECT_EQ(m.Events(MatchEventKind::Reveal), 1);
        }
    }
}

TEST_F(KillerChoice, ADrawFromPointSixFiveMakesThePlayerTheKiller) {
    ScenarioMatch m(1);
    ASSERT_TRUE(m.LoadMap(SidesMap("any")));
    const ZombieShowTimer& reveal = m.reveal();
    EXPECT_EQ(reveal.ChooseKiller(0.65f), PlayerControl::Instance);
    EXPECT_EQ(reveal.ChooseKiller(0.99f), PlayerControl::Instance);
    // Below it the first character of the list that is not the player: caught or not.
    EXPECT_EQ(reveal.ChooseKiller(0.6499f), m.Character("AI1"));
    EXPECT_EQ(reveal.ChooseKiller(0.0f), m.Character("AI1"));
}

TEST_F(KillerChoice, TheSeededDrawMakesThePlayerTheKillerAboutOneMatchInThree) {
    constexpr int kSeeds = 200;
    int playerKillers = 0;
    for (std::uint32_t seed = 1; seed <= kSeeds; ++seed) {
        ScenarioMatch m(seed);
        ASSERT_TRUE(m.LoadLevel(2));
        HumanBase* killer = RevealedKiller(m);
        ASSERT_NE(killer, nullptr);
        playerKillers += killer->IsMe();
    }
    EXPECT_GT(playerKillers, kSeeds * 25 / 100);
    EXPECT_LT(playerKillers, kSeeds * 45 / 100);
}

TEST_F(KillerChoice, TheSameSeedChoosesTheSameKiller) {
    for (std::uint32_t seed : {4u, 9u, 23u}) {
        std::string first;
        for (int run = 0; run < 2; ++run) {
            ScenarioMatch m(seed);
            ASSERT_TRUE(m.LoadLevel(3));
            HumanBase* killer = RevealedKiller(m);
            ASSERT_NE(killer, nullptr);
            if (run == 0) first = killer->gameObject().name;
            else EXPECT_EQ(killer->gameObject().name, first) << "seed " << seed;
        }
    }
}

}  // namespace

namespace {

// The header's tuning reaches the AI killer and its vision cone once the killer is known;
// a killer player keeps its own reach and sees with its own cone.
TEST_F(KillerChoice, LevelTuningAppliesToTheKillerOnceChosen) {
    const std::string tuning = "attack-distance: 1.2\nattack-angle: 45\nview-length: 7\nview-angle: 80\n";
    for (const char* side : {"ai", "player"}) {
        ScenarioMatch m(4);
        std::string map = SidesMap(side);
        map.insert(map.find("map:\n"), tuning);
        ASSERT_TRUE(m.LoadMap(map)) << side;
        HumanBase* killer = RevealedKiller(m);
        ASSERT_NE(killer, nullptr) << side;
        ZombieShowTimer* reveal = m.world.FindObjectOfType<ZombieShowTimer>();
        ASSERT_NE(reveal, nullptr) << side;
        auto* cone = dynamic_cast<FieldOfView*>(reveal->fieldView);  // hidden until the killer is shown
        ASSERT_NE(cone, nullptr) << side;
        if (std::string(side) == "ai") {
            EXPECT_FLOAT_EQ(killer->p_Para.BaseAttackDistance, 1.2f);
            EXPECT_FLOAT_EQ(killer->p_Para.BaseAttackAngle, 45);
            EXPECT_FLOAT_EQ(cone->tviewRadius, 7);
            EXPECT_FLOAT_EQ(cone->viewAngle, 80);
        } else {
            EXPECT_FLOAT_EQ(killer->p_Para.BaseAttackDistance, Player_Parameter{}.BaseAttackDistance);
            EXPECT_FLOAT_EQ(cone->tviewRadius, killer->p_Para.BaseMaxViewRadius);
        }
    }
}

}  // namespace
