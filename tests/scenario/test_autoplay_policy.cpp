// The autoplay survivor, the game's reference "good player": its aims are lines of the
// timeline; it flees a killer that comes close, rescues a fallen team mate only while the
// killer is far, and walks its switches and then the exit.
#include "ScenarioFixture.h"

#include "support/TestMaps.h"

namespace {

// An AI killer is forced (revealed after a team mate near the player is down); room to
// run.
constexpr const char* kField =
    "name: Field\nkiller: yes\nside: ai\nshow-time: 1\ndoor A: a\nmap:\n"
    "######################\n"
    "#a...................#\n"
    "#....................#\n"
    "#......@...%.........#\n"
    "#....................#\n"
    "#...................&#\n"
    "#....................#\n"
    "##########A###########\n";

int AutoplayLines(const ScenarioMatch& m, const char* aim) {
    int n = 0;
    for (const MatchEvent& e : m.timeline().events())
        n += e.kind == MatchEventKind::Autoplay && e.subjectIsPlayer && std::string(e.other) == aim;
    return n;
}

class AutoplayPolicyTest : public ScenarioTest {
protected:
    // Loads the field, reveals AI1 and runs until the match resumes after the reveal.
    void Start(ScenarioMatch& m) {
        ASSERT_TRUE(m.LoadMap(kField));
        m.match->SetAutoplay(true);
        m.Tap();
        ASSERT_TRUE(m.RunUntil([&] { return ZombieShowTimer::HasZombie; }, 2));
        killer = ZombieShowTimer::ZombiePlayer;
        ASSERT_NE(killer, nullptr);
        ASSERT_TRUE(m.RunUntil([&] { return killer->IsZombie() && GameManager::Speed > 0.5f; }, 8));
        for (HumanBase* h : m.controller().humanBases)
            if (h->IsDead) fallen = h;
    }
    HumanBase* killer = nullptr;
    HumanBase* fallen = nullptr;  // the team mate caught from the start
};

}  // namespace

TEST_F(AutoplayPolicyTest, FleesAKillerThatComesClose) {
    ScenarioMatch m(4);
    Start(m);
    HumanBase* player = PlayerControl::Instance;
    killer->transform().SetPosition(player->Position() + engine::Vector3(2, 0, 0));
    const float before = (killer->Position() - player->Position()).Magnitude();
    m.RunFrames(40);
    EXPECT_GE(AutoplayLines(m, AutoplayPolicy::AimName(AutoplayPolicy::Aim::Flee)), 1);
    EXPECT_GT((killer->Position() - player->Position()).Magnitude(), before);
    EXPECT_FALSE(player->IsDead);
}

TEST_F(AutoplayPolicyTest, RescuesAFallenTeamMateOnlyWhileTheKillerIsFar) {
    struct Case {
        const char* what;
        engine::Vector3 killerFromFallen;
        bool rescues;
    };
    const Case cases[] = {
        {"killer across the field", {10, 0, 0}, true},
        {"killer beside the fallen", {0, 0, 4}, false},
    };
    const char* rescue = AutoplayPolicy::AimName(AutoplayPolicy::Aim::Rescue);
    for (const Case& c : cases) {
        ScenarioMatch m(5);
        Start(m);
        ASSERT_NE(fallen, nullptr) << c.what;
        // (Before the reveal there is no killer to fear: the policy may have set out already.)
        const int before = AutoplayLines(m, rescue);
        // A stopped killer stays where it is put (and a stopped one is no one to flee).
        killer->transform().SetPosition(fallen->Position() + c.killerFromFallen);
        killer->SetStop(true);
        m.RunFrames(2);
        const bool aimsToRescue = AutoplayLines(m, rescue) > before ||
                                  m.match->policy().aim() == AutoplayPolicy::Aim::Rescue;
        EXPECT_EQ(aimsToRescue, c.rescues) << c.what;
        m.RunUntil([&] { return m.Events(MatchEventKind::Rescue) > 0; }, 4);
        EXPECT_EQ(m.Events(MatchEventKind::Rescue) > 0 && !fallen->IsDead, c.rescues) << c.what;
    }
}

TEST_F(AutoplayPolicyTest, AloneItWalksItsSwitchesThenTheExit) {
    ScenarioMatch m(1);
    ASSERT_TRUE(m.LoadMap(testmaps::kAlone));
    m.match->SetAutoplay(true);
    ASSERT_TRUE(m.match->Play().playerWon);
    float switchAt = -1, exitAt = -1;
    for (const MatchEvent& e : m.timeline().events()) {
        if (e.kind != MatchEventKind::Autoplay) continue;
        if (std::string(e.other) == AutoplayPolicy::AimName(AutoplayPolicy::Aim::Switch)) switchAt = e.matchTime;
        if (std::string(e.other) == AutoplayPolicy::AimName(AutoplayPolicy::Aim::Exit)) exitAt = e.matchTime;
    }
    EXPECT_GE(switchAt, 0);
    EXPECT_GT(exitAt, switchAt);
    EXPECT_EQ(m.Events(MatchEventKind::Escape), 1);
}

// The walkable surface must reach within the player's short look-ahead of a window, and a path
// planned afresh just past a link's start must not lead back to it: either fault leaves the
// player pacing in front of the window for ever.
TEST_F(AutoplayPolicyTest, TakesAWindowWhenItIsTheOnlyWayToTheSwitch) {
    // Two rooms joined only by a window: the switch and the exit lie beyond it.
    constexpr const char* kWindowOnly =
        "name: Window\nkiller: no\ndoor A: a\nmap:\n"
        "#############\n"
        "#.....#.....#\n"
        "#..@..=...a.#\n"
        "#.....#.....#\n"
        "#######A#####\n";
    ScenarioMatch m(3);
    ASSERT_TRUE(m.LoadMap(kWindowOnly));
    m.match->SetAutoplay(true);
    const MatchOutcome outcome = m.match->Play();
    EXPECT_TRUE(outcome.playerWon);
    EXPECT_EQ(m.Events(MatchEventKind::Press), 1);
    EXPECT_EQ(m.Events(MatchEventKind::Escape), 1);
}
