// Many seeded matches across the shipped levels, half with the autoplay policy and half with
// the player standing still: each ends, and its survivor counts agree with its own events.
#include "ScenarioFixture.h"

namespace {

constexpr int kMatchesPerLevel = 250;  // 1,000 over the four levels

struct Counts {
    int catches = 0, rescues = 0, escapes = 0;
};

Counts CountEvents(const MatchTimeline& timeline) {
    Counts c;
    for (const MatchEvent& e : timeline.events()) {
        c.catches += e.kind == MatchEventKind::Catch;
        c.rescues += e.kind == MatchEventKind::Rescue;
        c.escapes += e.kind == MatchEventKind::Escape;
    }
    return c;
}

class ManyMatches : public ::testing::TestWithParam<int> {};

TEST_P(ManyMatches, EveryMatchEndsWithCountsThatAgreeWithItsEvents) {
    engine::log::SetEnabled(false);
    const int level = GetParam();
    int won = 0;
    for (int i = 0; i < kMatchesPerLevel; ++i) {
        const std::uint32_t seed = static_cast<std::uint32_t>(level * 100000 + i);
        ScenarioMatch m(seed);
        ASSERT_TRUE(m.LoadLevel(level));
        m.match->SetAutoplay(i % 2 == 0);
        const int survivorsAtStart =
            static_cast<int>(m.controller().humanBases.size()) - (m.reveal().IsNotZomble ? 0 : 1);
        const MatchOutcome outcome = m.match->Play();
        ASSERT_TRUE(outcome.over) << "level " << level << " seed " << seed;
        ASSERT_EQ(m.timeline().dropped(), 0u);
        const Counts c = CountEvents(m.timeline());
        EXPECT_EQ(GameManager::LiveHumanSize, survivorsAtStart - c.catches + c.rescues - c.escapes)
            << "level " << level << " seed " << seed;
        EXPECT_EQ(GameManager::GoOutHumanSize, c.escapes) << "level " << level << " seed " << seed;
        EXPECT_NE(GameManager::isWin, GameManager::isDead) << "level " << level << " seed " << seed;
        won += outcome.playerWon;
    }
    // Neither side always wins.
    EXPECT_GT(won, 0);
    EXPECT_LT(won, kMatchesPerLevel);
    engine::log::SetEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(Levels, ManyMatches, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

}  // namespace
