// A match decided on another machine (an online window client's): its own rules stand aside
// for a whole clock's length, and what it is told happened is staged as the match would stage it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HeadlessMatch.h"
#include "app/Registration.h"
#include "match/characters/HumanBase.h"
#include "match/characters/PlayerControl.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchPuppet.h"
#include "match/controller/MatchTimeline.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/BuiltinSprites.h"
#include "platform/render/ScreenInfo.h"

namespace {

class PuppetedMatch : public ::testing::Test {
protected:
    PuppetedMatch() {
        engine::log::SetEnabled(false);
        RegisterAllComponents();
        engine::GenerateBuiltinSprites();
        engine::ScreenInfo::SetDrawn(false);
        UseFreshMemoryStores();
    }
    ~PuppetedMatch() override { engine::log::SetEnabled(true); }

    static void Steps(HeadlessMatch& match, int steps) {
        for (int i = 0; i < steps; ++i) match.Step();
    }
};

TEST_F(PuppetedMatch, DecidesNothingOfItsOwnAndStagesWhatItIsTold) {
    engine::World world(3);
    {
        HeadlessMatch match(world);
        std::string error;
        ASSERT_TRUE(match.Load(2, error)) << error;
        GameManager* m = match.match();
        ASSERT_NE(m, nullptr);
        ASSERT_GE(m->humanBases.size(), 3u);
        match.SetAutoplay(true);  // the player's stick moves: it goes to the host, not to the character
        match_puppet::Begin(*m);
        match_puppet::Start(*m);
        std::vector<engine::Vector3> before;
        for (HumanBase* h : m->humanBases) before.push_back(h->Position());

        // Longer than the reveal and the whole clock: nobody moves, nothing happens, no result.
        Steps(match, 60 * 60);
        const MatchTimeline& t = *m->timeline();
        for (MatchEventKind kind : {MatchEventKind::Reveal, MatchEventKind::Press, MatchEventKind::Catch,
                                    MatchEventKind::ClockOut, MatchEventKind::Win, MatchEventKind::Defeat,
                                    MatchEventKind::ResultShown})
            EXPECT_EQ(t.Count(kind), 0) << MatchEventName(kind);
        EXPECT_FALSE(match.Over());
        for (std::size_t i = 0; i < before.size(); ++i)
            EXPECT_LT((m->humanBases[i]->Position() - before[i]).Magnitude(), 1e-3f) << m->humanBases[i]->gameObject().name;
        ZombieShowTimer* reveal = world.FindObjectOfType<ZombieShowTimer>();
        ASSERT_NE(reveal, nullptr);
        EXPECT_FLOAT_EQ(reveal->GameTimer.timer, 0);

        // What the host says happened.
        HumanBase* killer = m->humanBases[0] == PlayerControl::Instance ? m->humanBases[1] : m->humanBases[0];
        HumanBase* victim = m->humanBases[2] == PlayerControl::Instance ? m->humanBases[1] : m->humanBases[2];
        const engine::Vector3 to = killer->Position() + engine::Vector3{1, 0, 0};
        match_puppet::Place(*killer, to, killer->transform().rotation(), 3);
        match_puppet::Reveal(*killer);
        Steps(match, 60 * 4);  // the reveal's staging
        EXPECT_LT((killer->Position() - to).Magnitude(), 1e-3f);  // placed, not pulled back by its walking agent
        EXPECT_TRUE(killer->IsZombie());
        EXPECT_EQ(t.Count(MatchEventKind::Reveal), 1);
        const int inPlay = GameManager::LiveHumanSize;
        match_puppet::SetCaught(*victim, true);
        EXPECT_TRUE(victim->IsDead);
        EXPECT_EQ(GameManager::LiveHumanSize, inPlay - 1);
        match_puppet::SetCaught(*victim, false);
        EXPECT_FALSE(victim->IsDead);
        match_puppet::SetClock(12.5f);
        EXPECT_FLOAT_EQ(reveal->GameTimer.DurationTime - reveal->GameTimer.timer, 12.5f);
        Steps(match, 60);
        EXPECT_EQ(t.Count(MatchEventKind::Catch), 0);  // staged, not caught by the rules
        match_puppet::ShowResult(*m, true);
        Steps(match, 2);
        EXPECT_EQ(t.Count(MatchEventKind::Win), 1);
        EXPECT_EQ(t.Count(MatchEventKind::ResultShown), 1);
        match_puppet::End();
        EXPECT_FALSE(match_puppet::Active());
    }
}

}  // namespace
