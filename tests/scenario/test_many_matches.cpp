// Many seeded matches on the first levels and a few on every later one, half with the
// autoplay policy and half with the player standing still: each ends, and its survivor
// counts agree with its own events.
#include <filesystem>
#include <string>

#include "ScenarioFixture.h"

namespace {

constexpr int kMatchesPerLevel = 250;  // 1,000 over the four levels
constexpr int kMatchesPerLaterLevel = 10;  // every later level: a few, to end each of them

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

// Plays `matches` seeded matches of `level`, counting in `won` those the player won.
void PlayAndCheck(int level, int matches, int& won) {
    for (int i = 0; i < matches; ++i) {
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
}

class ManyMatches : public ::testing::TestWithParam<int> {};

TEST_P(ManyMatches, EveryMatchEndsWithCountsThatAgreeWithItsEvents) {
    engine::log::SetEnabled(false);
    int won = 0;
    PlayAndCheck(GetParam(), kMatchesPerLevel, won);
    // Neither side always wins.
    EXPECT_GT(won, 0);
    EXPECT_LT(won, kMatchesPerLevel);
    engine::log::SetEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(Levels, ManyMatches, ::testing::Values(1, 2, 3, 4),
                         [](const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

int ShippedLevelCount() {
    int n = 0;
    while (std::filesystem::exists(std::string(NC_SOURCE_ASSET_DIR) + "/levels/level" + std::to_string(n + 1) + ".txt"))
        ++n;
    return n;
}

class LaterLevelMatches : public ::testing::TestWithParam<int> {};

TEST_P(LaterLevelMatches, EveryMatchEndsWithCountsThatAgreeWithItsEvents) {
    engine::log::SetEnabled(false);
    int won = 0;
    PlayAndCheck(GetParam(), kMatchesPerLaterLevel, won);
    engine::log::SetEnabled(true);
}

INSTANTIATE_TEST_SUITE_P(Levels, LaterLevelMatches, ::testing::Range(5, ShippedLevelCount() + 1),
                         [](const ::testing::TestParamInfo<int>& p) { return "Level" + std::to_string(p.param); });

}  // namespace
