// The end of a match: the clock running out gives the killer's side the win, the first
// latched result wins, and clearing the latches with the clock moved back 20 s resumes it.
#include "ScenarioFixture.h"

#include "foundation/panels/PanelStack.h"

namespace {

class MatchResults : public ScenarioTest {};

// The only switch and the player each sit in a closed room: nobody can open the door or
// reach the player, so the clock decides. The rooms are 2 x 2: a smaller one has no walkable
// surface of its own, and the player would stand outside it.
std::string ClosedSwitchMap(const char* killer, const char* side) {
    return std::string("name: Clock\nkiller: ") + killer + (side ? std::string("\nside: ") + side : "") +
           "\nshow-time: 0.5\ndoor A: a\nmap:\n"
           "##########\n"
           "#a.#@.#..#\n"
           "#..#..#..#\n"
           "#######..#\n"
           "#...&..&.#\n"
           "#........#\n"
           "##A#######\n";
}

TEST_F(MatchResults, TheClockRunningOutGivesTheKillersSideTheWin) {
    struct Case {
        const char* what;
        const char* killer;
        const char* side;
        bool playerWins;
    };
    for (const Case c : {Case{"the player is the killer", "yes", "player", true},
                         Case{"the player is a survivor", "yes", "ai", false},
                         Case{"no killer at all", "no", nullptr, false}}) {
        ScenarioMatch m(8);
        ASSERT_TRUE(m.LoadMap(ClosedSwitchMap(c.killer, c.side))) << c.what;
        const MatchOutcome outcome = m.match->Play();
        ASSERT_TRUE(outcome.over) << c.what;
        EXPECT_EQ(m.Events(MatchEventKind::ClockOut), 1) << c.what;
        EXPECT_EQ(outcome.playerWon, c.playerWins) << c.what;
        EXPECT_NEAR(m.TimeOf(MatchEventKind::ClockOut) - m.TimeOf(MatchEventKind::Reveal) * (c.side != nullptr),
                    ZombieShowTimer::MatchClockSeconds, 0.5f)
            << c.what;
        EXPECT_TRUE(PanelStack::Recording().WasPushed(c.playerWins ? UIPanelType::WinPanel : UIPanelType::DefeatPanel))
            << c.what;
    }
}

TEST_F(MatchResults, TheFirstLatchedResultWins) {
    ScenarioMatch m(3);
    ASSERT_TRUE(m.LoadLevel(1));
    m.match->SetAutoplay(true);
    m.Tap();
    ASSERT_TRUE(m.RunUntil([] { return GameManager::isWin; }, 60));
    // A defeat decided after the win is latched changes nothing, now or when shown.
    HumanBase* player = PlayerControl::Instance;
    m.controller().DelaySetDefeat(0);
    m.controller().SetDefeat();
    player->PlayerDead(m.Character("AI1"));
    EXPECT_FALSE(player->IsDead);
    ASSERT_TRUE(m.RunUntil([&] { return m.match->Over(); }, 5));
    EXPECT_TRUE(GameManager::isWin);
    EXPECT_FALSE(GameManager::isDead);
    EXPECT_EQ(m.Events(MatchEventKind::Defeat), 0);
    EXPECT_TRUE(PanelStack::Recording().WasPushed(UIPanelType::WinPanel));
    EXPECT_FALSE(PanelStack::Recording().WasPushed(UIPanelType::DefeatPanel));
}

TEST_F(MatchResults, ClearingTheLatchesAndMovingTheClockBackResumesAFinishedMatch) {
    ScenarioMatch m(4);
    ASSERT_TRUE(m.LoadMap(ClosedSwitchMap("no", nullptr)));
    ASSERT_TRUE(m.match->Play().over);
    ASSERT_TRUE(GameManager::isDead);
    const float firstEnd = m.TimeOf(MatchEventKind::ClockOut);

    m.reveal().MoveClockBack();
    m.controller().ResumeMatch();
    EXPECT_FALSE(GameManager::isDead);
    EXPECT_GT(GameManager::Speed, 0.5f);
    EXPECT_FLOAT_EQ(m.reveal().GameTimer.timer, ZombieShowTimer::MatchClockSeconds - ZombieShowTimer::ReviveClockBackSeconds);
    // The match goes on for the 20 s given back, then the clock runs out again.
    ASSERT_TRUE(m.RunUntil([&] { return m.Events(MatchEventKind::ClockOut) == 2; }, 30));
    EXPECT_EQ(m.Events(MatchEventKind::Resume), 1);
    const MatchEvent& last = m.timeline().events().back();
    EXPECT_NEAR(m.timeline().matchTime() - firstEnd, ZombieShowTimer::ReviveClockBackSeconds, 0.2f);
    EXPECT_TRUE(last.kind == MatchEventKind::Defeat || last.kind == MatchEventKind::ResultShown);
    EXPECT_TRUE(GameManager::isDead);
}

}  // namespace
