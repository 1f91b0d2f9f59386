// The upgrades and the level records in real matches: a player's stored speed level makes
// its character cover more ground in the same time, and from level 10 the AI characters keep
// the speed captured at the level's first attempt while the player upgrades and retries.
#include "ScenarioFixture.h"

#include "platform/input/Input.h"
#include "progression/levels/PlayScreenFlags.h"

namespace {

class ProgressionInMatches : public ScenarioTest {};

constexpr const char* kOpenRoom =
    "name: Open Room\nkiller: no\ndoor A: a\nmap:\n"
    "#################\n"
    "#...............#\n"
    "#...............#\n"
    "#...............#\n"
    "#...............#\n"
    "#.......@.......#\n"
    "#...............#\n"
    "#...............#\n"
    "#..............a#\n"
    "########A########\n";

// How far the player walks in `seconds` of a steady drag to the right, with its survivor speed
// stored at `speedLevel`.
float DistanceWalked(int speedLevel, float seconds) {
    ScenarioMatch m(11);
    engine::Preferences().SetInt("P_Speed0", speedLevel);
    EXPECT_TRUE(m.LoadMap(kOpenRoom));
    m.Tap();
    m.RunFrames(5);
    HumanBase* player = PlayerControl::Instance;
    const engine::Vector3 start = player->Position();
    const engine::Vector2 press{640, 360};
    const int frames = static_cast<int>(seconds / HeadlessMatch::kFrame);
    for (int i = 0; i < frames; ++i) {
        engine::Input::BeginFrame();
        if (i == 0) engine::Input::PointerDown(press);
        engine::Input::PointerMove({press.x + 120, press.y});
        m.world.Step(HeadlessMatch::kFrame);
    }
    return (player->Position() - start).Magnitude();
}

// The AI characters' survivor speed once the killer is revealed on `level`, the player a
// survivor with its speed stored at `speedLevel`.
float AiSpeedAfterReveal(int level, int speedLevel) {
    ScenarioMatch m(4);
    engine::Preferences().SetInt("P_Speed0", speedLevel);
    PlayScreenFlags::IsAdsSelect = PlayScreenFlags::kSurvivorSideChoice;
    EXPECT_TRUE(m.LoadLevel(level));
    m.Tap();
    EXPECT_TRUE(m.RunUntil([&] { return m.Events(MatchEventKind::Reveal) > 0; }, 10));
    for (HumanBase* h : m.controller().humanBases)
        if (!h->IsMe() && !h->IsZombie()) return h->p_Para.Human_BaseSpeed;
    ADD_FAILURE() << "no AI survivor";
    return 0;
}

}  // namespace

TEST_F(ProgressionInMatches, AnUpgradedPlayerCoversMoreGroundInTheSameTime) {
    const float plain = DistanceWalked(0, 1.5f);
    const float upgraded = DistanceWalked(6, 1.5f);
    ASSERT_GT(plain, 1.0f) << "the drag walks the player";
    // Level 6 adds 0.76002 to the base 2.6: about 29 % more ground.
    EXPECT_GT(upgraded, plain * 1.2f) << "plain " << plain << ", upgraded " << upgraded;
    EXPECT_LT(upgraded, plain * 1.4f) << "plain " << plain << ", upgraded " << upgraded;
}

TEST_F(ProgressionInMatches, FromLevelTenTheAiKeepTheFirstAttemptsSpeed) {
    engine::SetPreferenceStore(nullptr);
    const float first = AiSpeedAfterReveal(10, 0);
    EXPECT_NEAR(first, 2.6f, 1e-4f) << "level 10: the player's own speed at the first attempt";
    // The store survives between the matches of this test: ScenarioMatch resets it, so carry
    // the capture over by hand, as a real profile would keep it.
    const int captured = engine::Preferences().GetInt("KaDian", 0);
    const float capturedHuman = engine::Preferences().GetFloat("KaDianSpeedHuman", 0);
    EXPECT_EQ(captured, 10);
    {
        ScenarioMatch retry(4);
        engine::Preferences().SetInt("KaDian", captured);
        engine::Preferences().SetFloat("KaDianSpeedHuman", capturedHuman);
        engine::Preferences().SetFloat("KaDianSpeedKiller", 2.6f);
        engine::Preferences().SetInt("P_Speed0", 6);
        PlayScreenFlags::IsAdsSelect = PlayScreenFlags::kSurvivorSideChoice;
        ASSERT_TRUE(retry.LoadLevel(10));
        retry.Tap();
        ASSERT_TRUE(retry.RunUntil([&] { return retry.Events(MatchEventKind::Reveal) > 0; }, 10));
        EXPECT_NEAR(PlayerControl::Instance->p_Para.Human_BaseSpeed, 2.6f + 0.76002f, 1e-4f) << "the player is faster";
        for (HumanBase* h : retry.controller().humanBases) {
            if (h->IsMe() || h->IsZombie()) continue;
            EXPECT_NEAR(h->p_Para.Human_BaseSpeed, 2.6f, 1e-4f) << h->gameObject().name;
        }
    }
    // Level 11 captures the upgraded speed, 3.36, which the AI get clamped to 3.
    EXPECT_NEAR(AiSpeedAfterReveal(11, 6), 3.0f, 1e-4f);
}
