// The stat rows' prices, bonuses, pips and buttons, their steps paid with coins, gems or a
// video, and owning and choosing characters.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/GameSetting.h"
#include "match/camera/EnterScene.h"
#include "platform/store/PreferenceStore.h"
#include "progression/levels/PlayScreenFlags.h"
#include "progression/rosters/RosterCatalogue.h"
#include "progression/rosters/CharacterOwnership.h"
#include "progression/upgrades/UpgradeStatRow.h"

namespace {

// Filled by the plain function below, which keeps no state of its own, so the levels heard live at
// namespace scope and are cleared by Fresh between tests.
std::vector<int> upgradesHeard;
void OnUpgrade(int level) { upgradesHeard.push_back(level); }

// Preferences, balances, the edition and the play flag are shared by the whole program, so Fresh
// runs both before and after each test. The listener is added and removed with the same function
// address, which keeps it from being registered once more with each test.
class StatRowTest : public ::testing::Test {
protected:
    void SetUp() override {
        Fresh();
        EventCenter::AddListener<int>(GameEvents::CharcterUpgrade, &OnUpgrade);
        speedRow.SaveName = "P_Speed";
        speedRow.addText = 50;
        speedRow.baseMoney = 100;
    }
    void TearDown() override {
        EventCenter::RemoveListener<int>(GameEvents::CharcterUpgrade, &OnUpgrade);
        Fresh();
    }
    // Leaves the Chinese edition on, so a test that expects the gem button has to switch it off
    // before binding the row.
    static void Fresh() {
        engine::SetPreferenceStore(nullptr);
        GameSetting::Reset();
        PlayScreenFlags::Reset();
        EnterScene::IsChinese().SetValue(true);
        upgradesHeard.clear();
    }
    // A row bound to character 2's speed at `level`, with `coins` and `gems`.
    void RowAt(int level, int coins = 0, int gems = 0) {
        // The key is the row's SaveName followed by the character's index; the breakthrough flag
        // adds "Upgrade" to that. Level and balances are written before Bind because the tests
        // read the view straight afterwards, without a Refresh.
        engine::Preferences().SetInt("P_Speed2", level);
        GameSetting::Money().SetValue(coins);
        GameSetting::Coin().SetValue(gems);
        row.Bind(speedRow, 2);
    }

    // Declared before the row and therefore destroyed after it, so it stays alive for as long as
    // the row bound to it.
    PlayerData speedRow;
    UpgradeStatRow row;
};

}  // namespace

TEST(StatRowNumbers, PricesBonusesAndGems) {
    // Prices follow base x 1.4^level + 20 x level, rounded: level 3 gives 274.4 + 60 = 334. The
    // bonuses for 50 fit 16/3 per level rounded down, so level 8 gives 42 from 42.67. Gems rise by
    // 5 at each tier's end: 5 from level 3, 10 from level 6, 15 at 9.
    struct Case {
        int level, money, bonus, gems;
    } cases[] = {
        {0, 100, 0, 0}, {1, 160, 5, 0}, {2, 236, 10, 0}, {3, 334, 16, 5}, {4, 464, 21, 5},
        {6, 873, 32, 10}, {8, 1636, 42, 10}, {9, 2246, 48, 15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UpgradeStatRow::LevelGetMoney(100, c.level), c.money) << "level " << c.level;
        EXPECT_EQ(UpgradeStatRow::LevelGetaddText(50, c.level), c.bonus) << "level " << c.level;
        EXPECT_EQ(UpgradeStatRow::LevelGetCoin(c.level), c.gems) << "level " << c.level;
    }
    // 1.4^L x 150 lands on a half at L = 1 (210) and L = 2 (294): no halves to round there,
    // but 1.4^1 x 25 = 35 and 1.4^2 x 25 = 49 stay exact too.
    EXPECT_EQ(UpgradeStatRow::LevelGetMoney(25, 2), 49 + 40);
}

TEST_F(StatRowTest, PipsAndTierColourByLevelAndBreakthrough) {
    // Levels 3 and 6 appear twice because the level alone does not fix the display. Without the
    // breakthrough, level 3 still shows tier 0 with three full pips; with it, the same level shows
    // tier 1 with none. Level 4 then fills the first pip of tier 1.
    struct Case {
        int level;
        bool bought;
        int colour;
        std::array<bool, 3> pips;
    } cases[] = {
        {0, false, 0, {false, false, false}}, {1, false, 0, {true, false, false}},
        {2, false, 0, {true, true, false}},   {3, false, 0, {true, true, true}},
        {3, true, 1, {false, false, false}},  {4, false, 1, {true, false, false}},
        {5, false, 1, {true, true, false}},   {6, false, 1, {true, true, true}},
        {6, true, 2, {false, false, false}},  {7, false, 2, {true, false, false}},
        {9, false, 2, {true, true, true}},
    };
    for (const Case& c : cases) {
        engine::Preferences().SetInt("P_Speed2Upgrade", c.bought ? 1 : 0);
        RowAt(c.level);
        EXPECT_EQ(row.view().tierColour, c.colour) << "level " << c.level << (c.bought ? " after" : "");
        EXPECT_EQ(row.view().pips, c.pips) << "level " << c.level << (c.bought ? " after" : "");
    }
}

TEST_F(StatRowTest, ButtonsByLevelEditionAndCoins) {
    // Each case expects exactly one of max, levelUp, gem and ads. Lack of coins matters only once
    // play has been pressed: level 1 with 0 coins keeps its level-up button, while level 2 costs
    // 236, so after play 100 coins bring the video and 1000 do not.
    struct Case {
        const char* what;
        int level;
        bool bought, chinese, playPressed;
        int coins;
        bool max, levelUp, gem, ads, adsForBreakthrough;
    } cases[] = {
        {"a normal step", 1, false, true, false, 0, false, true, false, false, false},
        {"the top", 9, false, true, false, 99999, true, false, false, false, false},
        {"tier end, international", 3, false, false, false, 0, false, false, true, false, false},
        {"tier end, Chinese", 6, false, true, false, 0, false, false, false, true, true},
        {"tier end bought", 3, true, false, false, 0, false, true, false, false, false},
        {"short of coins after play", 2, false, true, true, 100, false, false, false, true, false},
        {"coins enough after play", 2, false, true, true, 1000, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        EnterScene::IsChinese().SetValue(c.chinese);
        PlayScreenFlags::IsTriggerPlayBtn = c.playPressed;
        // Written for both values, since the store lives through the whole loop and a flag left by
        // an earlier case would change the next one.
        engine::Preferences().SetInt("P_Speed2Upgrade", c.bought ? 1 : 0);
        RowAt(c.level, c.coins);
        const UpgradeStatRow::View& v = row.view();
        EXPECT_EQ(v.levelMax, c.max) << c.what;
        EXPECT_EQ(v.levelUpButton, c.levelUp) << c.what;
        EXPECT_EQ(v.gemButton, c.gem) << c.what;
        EXPECT_EQ(v.adsButton, c.ads) << c.what;
        EXPECT_EQ(v.adsForBreakthrough, c.adsForBreakthrough) << c.what;
    }
}

TEST_F(StatRowTest, CoinsBuyOneLevelAtATimeUpToNine) {
    // 400 coins pay 100 and then 160, leaving 140 against a third price of 236.
    RowAt(0, 400);
    EXPECT_TRUE(row.TryAddLevel());
    EXPECT_EQ(row.level.Value(), 1);
    EXPECT_EQ(GameSetting::Money().Value(), 300);
    EXPECT_EQ(engine::Preferences().GetInt("P_Speed2", 0), 1);
    EXPECT_EQ(upgradesHeard, std::vector<int>{1});
    EXPECT_TRUE(row.TryAddLevel()) << "300 coins pay 160";
    EXPECT_FALSE(row.TryAddLevel()) << "140 coins cannot pay 236";
    EXPECT_EQ(row.level.Value(), 2);
    EXPECT_EQ(GameSetting::Money().Value(), 140);

    // With the breakthrough bought and far more coins than the price of 2246, only the level cap
    // is left to refuse the step.
    engine::Preferences().SetInt("P_Speed2Upgrade", 1);
    RowAt(9, 100000);
    EXPECT_FALSE(row.TryAddLevel());
    EXPECT_EQ(row.level.Value(), 9);
    EXPECT_EQ(GameSetting::Money().Value(), 100000) << "nothing is paid at the top";
}

TEST_F(StatRowTest, ATiersEndNeedsItsBreakthroughPaidInGems) {
    EnterScene::IsChinese().SetValue(false);
    // The coins easily cover level 3's price of 334, so the refusal below comes from the tier's
    // end; the gems are one short of 5.
    RowAt(3, 100000, 4);
    EXPECT_TRUE(row.view().gemButton);
    EXPECT_EQ(row.view().gemPrice, 5);
    EXPECT_EQ(row.view().pips, (std::array<bool, 3>{true, true, true}));
    EXPECT_FALSE(row.TryAddLevel()) << "no level over a tier's end";
    EXPECT_FALSE(row.TryBreakthroughWithGems()) << "4 gems do not cover 5";

    // The row is not bound again, so the purchase has to read the current gem balance.
    GameSetting::Coin().SetValue(5);
    EXPECT_TRUE(row.TryBreakthroughWithGems());
    EXPECT_EQ(GameSetting::Coin().Value(), 0);
    EXPECT_EQ(row.level.Value(), 3) << "the level itself stays";
    EXPECT_EQ(engine::Preferences().GetInt("P_Speed2Upgrade", 0), 1);
    EXPECT_EQ(row.view().pips, (std::array<bool, 3>{false, false, false}));
    EXPECT_EQ(row.view().tierColour, 1);
    EXPECT_TRUE(row.view().levelUpButton);

    EXPECT_TRUE(row.TryAddLevel());
    EXPECT_EQ(row.view().pips, (std::array<bool, 3>{true, false, false}));
    // The default is 1, so a missing key would fail here: the flag must really be stored as 0.
    EXPECT_EQ(engine::Preferences().GetInt("P_Speed2Upgrade", 1), 0) << "a new tier clears the flag";
}

TEST_F(StatRowTest, AVideoGivesTheBreakthroughOrOneFreeLevelPerPlayPress) {
    // In the Chinese edition set by Fresh, the video at a tier's end grants the breakthrough: the
    // level stays at 3 and no upgrade event is sent.
    RowAt(3, 0);
    EXPECT_EQ(row.AdvertisementPlacement(), "Upgrade");
    row.OnAdvertisementGranted();
    EXPECT_EQ(row.level.Value(), 3);
    EXPECT_TRUE(row.GetUpgrade());
    EXPECT_TRUE(upgradesHeard.empty());

    // With the breakthrough already held, 0 coins against 334 after a play press turn the video
    // into a free level. The flag is set outside the row, hence the Refresh.
    PlayScreenFlags::IsTriggerPlayBtn = true;
    row.Refresh();
    ASSERT_TRUE(row.view().adsButton) << "short of coins after pressing play: a free level";
    row.OnAdvertisementGranted();
    EXPECT_EQ(row.level.Value(), 4);
    EXPECT_EQ(upgradesHeard, std::vector<int>{4});
    EXPECT_EQ(row.AdvertisementPlacement(), "levelup");
    // Coins are still 0 against a price of 464, so it is the used-up press, not the balance, that
    // brings the level-up button back.
    EXPECT_FALSE(row.view().adsButton) << "not offered again until play is pressed again";
    EXPECT_TRUE(row.view().levelUpButton);
}

TEST_F(StatRowTest, CharactersAreBoughtOnceAndOnlyOwnedOnesChosen) {
    CharacterOwnership::OwnFirstCharacters();
    EXPECT_TRUE(CharacterOwnership::IsOwned(true, 0));
    EXPECT_FALSE(CharacterOwnership::IsOwned(true, 2));
    EXPECT_FALSE(CharacterOwnership::Choose(true, 2)) << "an unowned killer cannot be chosen";
    EXPECT_EQ(CharacterOwnership::Chosen(true), 0);

    // One coin short of the price, to pin the boundary.
    GameSetting::Money().SetValue(499);
    EXPECT_FALSE(CharacterOwnership::TryBuy(true, 2, 500));
    GameSetting::Money().SetValue(600);
    EXPECT_TRUE(CharacterOwnership::TryBuy(true, 2, 500));
    EXPECT_EQ(GameSetting::Money().Value(), 100);
    EXPECT_EQ(engine::Preferences().GetInt("BuyKiller2", 0), 1);
    // Buying an owned character succeeds even with 100 coins against 500, so ownership has to be
    // checked before the price.
    EXPECT_TRUE(CharacterOwnership::TryBuy(true, 2, 500));
    EXPECT_EQ(GameSetting::Money().Value(), 100) << "owned: not paid twice";
    EXPECT_TRUE(CharacterOwnership::Choose(true, 2));
    EXPECT_EQ(engine::Preferences().GetInt("KillerIndex", 0), 2);
    EXPECT_EQ(CharacterOwnership::Chosen(false), 0) << "the other side keeps its choice";
}
