// Achievements: the progress rules, ladders, claims, the last rung, the badge, the spent
// balances, persistence, and the Chinese edition without any.
#include <gtest/gtest.h>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/GameSetting.h"
#include "match/camera/EnterScene.h"
#include "match/characters/HumanBase.h"
#include "match/characters/PlayerControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/store/PreferenceStore.h"
#include "progression/achievements/AchievementSystem.h"

namespace {

// Each test gets its own world and starts from reset stores, settings and player instance, with
// the edition switched to the one that has achievements. Tests build the manager with Make and
// drive it mostly through game events, as a match would.
class AchievementTest : public ::testing::Test {
protected:
    // Both edition flags are cleared before a manager exists, because under the Chinese edition it
    // registers no listener for kills, as the last fixture test shows.
    AchievementTest() {
        Reset();
        EnterScene::chineseEdition = false;
        EnterScene::IsChinese().SetValue(false);
    }
    // `world` is a member, so it is destroyed only after this body has run. The body leaves both
    // edition flags true, whatever the test set them to.
    ~AchievementTest() override {
        world.Step(kFrame);
        Reset();
        EnterScene::chineseEdition = true;
        EnterScene::IsChinese().SetValue(true);
    }
    // The stores, settings and player instance are shared by the whole process. They are reset
    // before and after each test so that no balance, progress or pointer to a dead character
    // carries over.
    static void Reset() {
        engine::SetPreferenceStore(nullptr);
        engine::SetRecordStore(nullptr);
        GameSetting::Reset();
        PlayerControl::Instance = nullptr;
    }

    // The manager with the given ladders (as the ladders file would give them).
    AchievementSystem* Make(std::vector<AchievementData> ladders) {
        engine::GameObject* o = world.CreateObject("AchievementSystem");
        // The object is inactive while the ladders are handed over, so the manager comes up with
        // its list already in place.
        o->SetActive(false);
        auto* a = o->AddComponent<AchievementSystem>();
        a->achievementList = std::move(ladders);
        badge = world.CreateObject("Hint");
        o->SetActive(true);
        // The badge must take the current state at this point: hidden when nothing is finished,
        // shown when a restored count is waiting. Each call to Make replaces `badge`, so after a
        // restart the tests look at the new object.
        a->SetHint(badge);
        return a;
    }
    // One target per rung, in climbing order. Progress starts from the defaults, as in a ladder
    // nobody has touched.
    static AchievementData Ladder(AchievementType type, std::vector<int> targets) {
        AchievementData d;
        d.achievementName = type;
        d.targetLevels = std::move(targets);
        return d;
    }
    // A character that is the player (or not) on the given side.
    HumanBase* Character(bool isPlayer, PlayerType side) {
        engine::GameObject* o = world.CreateObject(isPlayer ? "Player" : "AI");
        HumanBase* h = nullptr;
        if (isPlayer) {
            PlayerControl* player = o->AddComponent<PlayerControl>();
            // The instance is set by hand here, and Reset clears it again once the test is over.
            PlayerControl::Instance = player;
            h = player;
        } else {
            h = o->AddComponent<HumanBase>();
        }
        h->playerType = side;
        return h;
    }

    static constexpr float kFrame = 1.0f / 60.0f;
    engine::World world{1};
    engine::GameObject* badge = nullptr;
};

// Climbs a two-rung ladder from the first kill to its removal from the table, with a claim refused
// in between.
TEST_F(AchievementTest, ALadderFinishesItsRungsAndTheLastOneLeavesTheTable) {
    AchievementSystem* a = Make({Ladder(AchievementType::KillTarget, {10, 50})});
    HumanBase* me = Character(true, PlayerType::Zombie);
    HumanBase* victim = Character(false, PlayerType::Human);
    EXPECT_FALSE(badge->activeSelf());
    // Twelve kills against a target of 10: the two extra ones are neither counted now nor carried
    // over to the next rung.
    for (int i = 0; i < 12; ++i) EventCenter::Broadcast<HumanBase*, HumanBase*>(GameEvents::PlayerDead, me, victim);
    // The same pointer is read again after the first claim, so moving to the next rung has to
    // change this entry in place and not replace it.
    AchievementData* kills = a->Find(AchievementType::KillTarget);
    ASSERT_TRUE(kills);
    EXPECT_EQ(kills->curNum, 10) << "further kills stay at the target";
    EXPECT_TRUE(kills->isFinished);
    EXPECT_TRUE(badge->activeSelf());

    EXPECT_EQ(a->Claim(AchievementType::KillTarget), AchievementSystem::ClaimResult::NextRung);
    EXPECT_EQ(GameSetting::Coin().Value(), 2);
    EXPECT_EQ(kills->curNum, 0);
    EXPECT_EQ(kills->CurTarget(), 50);
    EXPECT_EQ(kills->TitleText(), "Kill  50  Survivors");
    EXPECT_FALSE(badge->activeSelf());
    // The new rung stands at 0 of 50, so claiming again at once must be refused and leave the
    // balance at 2.
    EXPECT_EQ(a->Claim(AchievementType::KillTarget), AchievementSystem::ClaimResult::NotFinished);
    EXPECT_EQ(GameSetting::Coin().Value(), 2) << "an unfinished rung pays nothing";

    // Counting began again at 0, so the second rung takes fifty fresh kills. Claiming it removes
    // the entry, because no target is left.
    for (int i = 0; i < 50; ++i) EventCenter::Broadcast<HumanBase*, HumanBase*>(GameEvents::PlayerDead, me, victim);
    EXPECT_EQ(a->Claim(AchievementType::KillTarget), AchievementSystem::ClaimResult::LadderDone);
    EXPECT_FALSE(a->Find(AchievementType::KillTarget));
    EventCenter::Broadcast<HumanBase*, HumanBase*>(GameEvents::PlayerDead, me, victim);
    EXPECT_FALSE(a->Find(AchievementType::KillTarget)) << "later kills change nothing";
    // Two paid claims of 2 make 4, which shows that the refused claim and the late kill paid
    // nothing.
    EXPECT_EQ(GameSetting::Coin().Value(), 4);
}

// Covers who did the deed and on which side. A kill needs the player to be the killer, so a player
// on the survivor side earns none.
TEST_F(AchievementTest, OnlyThePlayersDeedsCount) {
    AchievementSystem* a = Make({Ladder(AchievementType::KillTarget, {5}), Ladder(AchievementType::TouchButtonTarget, {5}),
                                 Ladder(AchievementType::HelpTarget, {5}), Ladder(AchievementType::EscapeTarget, {5})});
    HumanBase* meSurvivor = Character(true, PlayerType::Human);
    HumanBase* ai = Character(false, PlayerType::Zombie);
    // `expected` is the running total after the broadcast, not the amount it adds, because one
    // manager serves all the cases.
    struct Case {
        const char* what;
        std::function<void()> broadcast;
        AchievementType type;
        int expected;
    };
    // The order matters: the AI's switch expects 1 because the player's switch just before it left
    // 1 there. In PlayerDead the killer comes first. In PlayerRebone the rescued character comes
    // first and the rescuer second, so the null rescuer leaves the help count at 1.
    const Case cases[] = {
        {"a survivor player's catch is not a kill",
         [&] { EventCenter::Broadcast<HumanBase*, HumanBase*>(GameEvents::PlayerDead, meSurvivor, ai); }, AchievementType::KillTarget, 0},
        {"an AI killer's catch", [&] { EventCenter::Broadcast<HumanBase*, HumanBase*>(GameEvents::PlayerDead, ai, meSurvivor); },
         AchievementType::KillTarget, 0},
        {"the player's switch", [&] { EventCenter::Broadcast<HumanBase*, ButtonProp*>(GameEvents::ButtonDown, meSurvivor, nullptr); },
         AchievementType::TouchButtonTarget, 1},
        {"an AI's switch", [&] { EventCenter::Broadcast<HumanBase*, ButtonProp*>(GameEvents::ButtonDown, ai, nullptr); },
         AchievementType::TouchButtonTarget, 1},
        {"the player rescues", [&] { EventCenter::Broadcast<HumanBase*, HumanBase*>(GameEvents::PlayerRebone, ai, meSurvivor); },
         AchievementType::HelpTarget, 1},
        {"a revive has no rescuer",
         [&] { EventCenter::Broadcast<HumanBase*, HumanBase*>(GameEvents::PlayerRebone, meSurvivor, nullptr); },
         AchievementType::HelpTarget, 1},
        {"the player escapes", [&] { EventCenter::Broadcast<Door*, HumanBase*>(GameEvents::PlayerGoOut, nullptr, meSurvivor); },
         AchievementType::EscapeTarget, 1},
    };
    for (const Case& c : cases) {
        c.broadcast();
        EXPECT_EQ(a->Find(c.type)->curNum, c.expected) << c.what;
    }
}

// The event carries the level reached. All three levels count as upgrades, but only 9 moves the
// full-upgrade ladder.
TEST_F(AchievementTest, UpgradesAndFullUpgrades) {
    AchievementSystem* a = Make({Ladder(AchievementType::UpgradeTarget, {5}), Ladder(AchievementType::UpgradeFullTarget, {3})});
    for (const int level : {2, 8, 9}) EventCenter::Broadcast<int>(GameEvents::CharcterUpgrade, level);
    EXPECT_EQ(a->Find(AchievementType::UpgradeTarget)->curNum, 3);
    EXPECT_EQ(a->Find(AchievementType::UpgradeFullTarget)->curNum, 1) << "from 8 to 9 counts for both";
}

TEST_F(AchievementTest, SpendingCountsDecreasesOnly) {
    // The balances are set before the manager is made, so it starts out knowing 0 coins and 40
    // gems.
    GameSetting::Money().SetValue(0);
    GameSetting::Coin().SetValue(40);
    AchievementSystem* a = Make({Ladder(AchievementType::CoinSpentTarget, {1000}), Ladder(AchievementType::GemSpentTarger, {100})});
    // `coins` is the balance to set and `spentAfter` the total spent so far, before the cap at the
    // ladder's target.
    struct Step {
        int coins;
        int spentAfter;
    };
    // Spending is the drop from the last recorded balance. 500 to 200 adds 300, 200 to 900 adds
    // nothing, and 900 to 0 adds 900, which makes 1200.
    const Step steps[] = {
        {500, 0},   // from a recorded 0: only recorded
        {200, 300}, // an upgrade for 300 coins
        {900, 300}, // earning adds nothing
        {0, 1200},
        {50, 1200}, // from 0 again: only recorded
    };
    for (const Step& s : steps) {
        GameSetting::Money().SetValue(s.coins);
        // The ladder's target is 1000, so a total of 1200 shows as 1000.
        EXPECT_EQ(a->Find(AchievementType::CoinSpentTarget)->curNum, std::min(s.spentAfter, 1000)) << "coins " << s.coins;
    }
    // Going from 40 to 20 counts as 20 only if the 40 was taken over at the start, since no change
    // to the gems has been announced before this one.
    GameSetting::Coin().SetValue(20);
    EXPECT_EQ(a->Find(AchievementType::GemSpentTarger)->curNum, 20) << "the starting balance was recorded at once";
}

// The second manager gets the same untouched ladders, so whatever progress it shows must have come
// from the stores.
TEST_F(AchievementTest, ProgressAndTheBadgeCountSurviveARestart) {
    {
        AchievementSystem* a = Make({Ladder(AchievementType::UpgradeTarget, {2, 4})});
        EventCenter::Broadcast<int>(GameEvents::CharcterUpgrade, 3);
        EventCenter::Broadcast<int>(GameEvents::CharcterUpgrade, 4);
        // The third upgrade goes past the target of 2. Progress stays at 2 and the badge count at
        // 1, because the rung finishes only once.
        EventCenter::Broadcast<int>(GameEvents::CharcterUpgrade, 5);
        world.Destroy(&a->gameObject());
        // The frame lets the destroyed manager go before another is made on the same stores.
        world.Step(kFrame);
    }
    AchievementSystem* again = Make({Ladder(AchievementType::UpgradeTarget, {2, 4})});
    const AchievementData* upgrades = again->Find(AchievementType::UpgradeTarget);
    ASSERT_TRUE(upgrades);
    EXPECT_EQ(upgrades->curNum, 2);
    EXPECT_TRUE(upgrades->isFinished);
    EXPECT_EQ(again->hintNum, 1);
    EXPECT_TRUE(badge->activeSelf());
}

// The manager lives as long as the game: the badge count is in the store as soon as it
// changes (a crash loses nothing), and a claim never takes it below zero.
TEST_F(AchievementTest, TheBadgeCountIsWrittenAtEachChangeAndNeverGoesBelowZero) {
    AchievementSystem* a = Make({Ladder(AchievementType::EscapeTarget, {1, 2}), Ladder(AchievementType::KillTarget, {1})});
    // -99 can't be a real count, so a key that was never written would show up as a failure.
    const auto stored = [] { return engine::Preferences().GetInt("hintNum", -99); };
    a->AchievementDegreeUP(AchievementType::EscapeTarget, 1);
    a->AchievementDegreeUP(AchievementType::KillTarget, 1);
    EXPECT_EQ(stored(), 2) << "written without the manager going away";
    // One of two waiting rungs is claimed, so the count drops from 2 to 1 and this ladder moves on
    // to its target of 2.
    a->Claim(AchievementType::EscapeTarget);
    EXPECT_EQ(stored(), 1);
    // A count that was lost (a cleared store) while a finished rung waits.
    a->hintNum = 0;
    // The rung is still finished although the count says 0. Plain subtraction would give -1, and
    // the next finished rung would then bring it only to 0 and leave the badge hidden.
    a->Claim(AchievementType::KillTarget);
    EXPECT_EQ(a->hintNum, 0);
    EXPECT_FALSE(badge->activeSelf());
    // Adding 2 at once completes the second rung, whose target is 2.
    a->AchievementDegreeUP(AchievementType::EscapeTarget, 2);
    EXPECT_EQ(a->hintNum, 1) << "the next finished rung shows the badge again";
    EXPECT_TRUE(badge->activeSelf());
    EXPECT_EQ(stored(), 1);
}

TEST_F(AchievementTest, ClearingPutsEveryLadderBack) {
    AchievementSystem* a = Make({Ladder(AchievementType::EscapeTarget, {1})});
    bool skinsCleared = false;
    // The hook is static and captures the local flag by reference, so it is emptied at the end of
    // the test, before that flag goes out of scope.
    AchievementSystem::clearSkinInfo = [&] { skinsCleared = true; };
    a->AchievementDegreeUP(AchievementType::EscapeTarget, 1);
    // The ladder has one rung, so claiming it removes the entry. Clearing must therefore rebuild
    // the table from the original ladders, not just zero what is left in it.
    a->Claim(AchievementType::EscapeTarget);
    ASSERT_FALSE(a->Find(AchievementType::EscapeTarget));
    a->ClearAchievement();
    ASSERT_TRUE(a->Find(AchievementType::EscapeTarget));
    EXPECT_EQ(a->hintNum, 0);
    EXPECT_TRUE(skinsCleared);
    AchievementSystem::clearSkinInfo = nullptr;
}

TEST_F(AchievementTest, TheChineseEditionHasNone) {
    // The edition has to be set before Make, because the manager looks at it when it starts.
    EnterScene::IsChinese().SetValue(true);
    AchievementSystem* a = Make({Ladder(AchievementType::KillTarget, {1})});
    HumanBase* me = Character(true, PlayerType::Zombie);
    EventCenter::Broadcast<HumanBase*, HumanBase*>(GameEvents::PlayerDead, me, me);
    // The manager must not even listen for kills or write a record; hiding the badge would not be
    // enough.
    EXPECT_EQ(EventCenter::ListenerCount(GameEvents::PlayerDead), 0u);
    EXPECT_FALSE(engine::Records().HasKey("achievementDic"));
    (void)a;
}

// Reads ladders in the form of the shipped file, adds progress by hand, then writes and reads the
// table. Targets must come back along with the progress, or a restored ladder could not tell its
// rungs.
TEST(AchievementRecords, TheShippedLaddersAndTheTableRoundTrip) {
    std::vector<AchievementData> ladders;
    std::string error;
    ASSERT_TRUE(ParseAchievementLadders("Achievements.json",
                                        R"({"achievementList":[{"achievementName":"KillTarget","targetLevels":[10,50]}]})",
                                        ladders, error))
        << error;
    ladders[0].curNum = 7;
    ladders[0].isFinished = true;
    std::vector<AchievementData> back;
    ASSERT_TRUE(ParseAchievementTable(AchievementTableJson(ladders), back, error)) << error;
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].curNum, 7);
    EXPECT_TRUE(back[0].isFinished);
    EXPECT_EQ(back[0].targetLevels, (std::vector<int>{10, 50}));
}

// Each bad input must be refused with a message that gives the path of the faulty field, counted
// from 0. For [5,5] that is targetLevels[1], the second 5, because it doesn't rise above the
// first.
TEST(AchievementRecords, BadLaddersNameTheField) {
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {R"({"achievementList":[{"achievementName":"Kill","targetLevels":[1]}]})", "achievementList[0].achievementName"},
        {R"({"achievementList":[{"achievementName":"KillTarget","targetLevels":[5,5]}]})", "achievementList[0].targetLevels[1]"},
        {R"({"achievementList":[{"achievementName":"KillTarget","targetLevels":[]}]})", "achievementList[0].targetLevels"},
        {R"({"achievementList":[{"achievementName":"KillTarget","targetLevels":[1]},{"achievementName":"KillTarget","targetLevels":[2]}]})",
         "listed twice"},
    };
    for (const auto& c : cases) {
        std::vector<AchievementData> out;
        std::string error;
        EXPECT_FALSE(ParseAchievementLadders("Achievements.json", c.text, out, error));
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        // Searching backwards from position 0 can match only at the very start, so this checks
        // that the message begins with the file name.
        EXPECT_EQ(error.rfind("Achievements.json: ", 0), 0u) << error;
    }
}

}  // namespace
