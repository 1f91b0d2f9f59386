// A rewarded revive: the defeat is undone, the player's character stands up again, the match
// goes on with its clock moved back 20 s and the killer stunned, and the next interstitial
// waits 30 s.
#include "ServicesTestWorld.h"
#include "match/controller/MatchTimeline.h"
#include "support/MatchTestWorld.h"

namespace {

// Plays a defeat and its rewarded revive with a player, a revealed killer, a GameManager and an
// SDKInit in one match world. PlayerDead brings about the defeat, then ShowRewardedAds undoes it
// through the static rewardType. The SDKInit statics are reset before and after, as they would
// otherwise carry over into other tests.
class ReviveTest : public MatchTestWorld {
protected:
    ReviveTest() : MatchTestWorld(3, nullptr) {
        SDKInit::ResetForTests();
        engine::SetAds(nullptr);
    }
    ~ReviveTest() override { SDKInit::ResetForTests(); }
};

TEST_F(ReviveTest, ARevivePutsThePlayerBackIntoTheMatch) {
    PlayerControl* player = AddPlayer({0, 0, 0});
    HumanBase* killer = AddAI("Killer", {3, 0, 0});
    GameManager* match = AddGameManager();
    Reveal(killer);
    auto* reveal = world.CreateObject("ZombieShowTimer")->AddComponent<ZombieShowTimer>();
    reveal->GameTimer.DurationTime = ZombieShowTimer::MatchClockSeconds;
    reveal->GameTimer.timer = 30.0f;
    SDKInit* sdk = world.CreateObject("SDKInit")->AddComponent<SDKInit>();
    Step();
    player->PlayerDead(killer);
    Step(30);
    ASSERT_TRUE(player->IsDead);
    ASSERT_TRUE(GameManager::isDead);
    // Pushed by hand, so that the revive has a defeat screen to pop.
    PanelStack::Get().PushPanel(UIPanelType::DefeatPanel);

    // Must be set before the ad is shown: it selects what the ad pays out. The checks follow
    // without a step, so the reward has to be granted within the call.
    SDKInit::rewardType = RewardType::Revive;
    sdk->ShowRewardedAds("revive");
    EXPECT_FALSE(GameManager::isDead);
    EXPECT_FALSE(GameManager::isWin);
    EXPECT_FALSE(player->IsDead);
    // The empty test comes first because back() on an empty stack is undefined.
    EXPECT_TRUE(PanelStack::Recording().stack().empty() || PanelStack::Recording().stack().back() != UIPanelType::DefeatPanel)
        << "the defeat screen is popped";
    // The clock was set to 30 above, and 30 - 20 = 10.
    EXPECT_NEAR(reveal->GameTimer.timer, 10.0f, 0.01f);
    EXPECT_GT(GameManager::Speed, 0.0f) << "the match goes on";
    ASSERT_TRUE(match->timeline());
    EXPECT_GT(match->timeline()->Count(MatchEventKind::Resume), 0);
    EXPECT_FALSE(sdk->InterstitialCD.IsFinish) << "no interstitial for 30 s after a reward";
}

}  // namespace
