// The lottery chest's prizes: odds by band and edition over many seeded draws, the appointed
// prize, the strip, and paying a spin exactly once.
#include <gtest/gtest.h>

#include <map>

#include "FakeLotterySkins.h"
#include "combat/props/PropsManager.h"
#include "foundation/settings/GameSetting.h"
#include "platform/core/World.h"
#include "platform/store/PreferenceStore.h"
#include "progression/lottery/LotteryPrize.h"

namespace {

// With this many draws the standard deviation of a share is at most about 0.0011, so the tolerance
// of 0.005 below leaves more than four of them on either side.
constexpr int kDraws = 200000;

// One edition with a number of skins still to win. The entries of `share` stand in the order of
// the indices Band returns.
struct OddsCase {
    const char* name;
    bool chinese;
    int skinsLeft;
    // Expected shares of 300 coins, 1000 coins, 5 gems, 30 gems, a skin, props.
    double share[6];
};

class LotteryOddsTest : public ::testing::TestWithParam<OddsCase> {};

// Sorts a prize into one of the six shares. Coins other than 300 and gems other than 5 fall into
// the larger band, so a wrong amount would not show up as a band of its own.
int Band(const LotteryPrize& p) {
    switch (p.kind) {
        case PrizeKind::Coins: return p.amount == 300 ? 0 : 1;
        case PrizeKind::Gems: return p.amount == 5 ? 2 : 3;
        case PrizeKind::Skin: return 4;
        case PrizeKind::Props: break;
    }
    return 5;
}

TEST_P(LotteryOddsTest, BandsComeUpAtTheirOdds) {
    // The fixed seed makes every run draw the same prizes, so the result can't change from run to
    // run.
    engine::Random random(12345);
    std::vector<int> notOwned;
    // The skins left get even numbers, 0, 2 and 4 for three of them. A draw that returned its
    // position in the list instead of the skin would sooner or later give 1, which the check on
    // odd numbers catches.
    for (int i = 0; i < GetParam().skinsLeft; ++i) notOwned.push_back(i * 2);
    int counts[6] = {};
    std::map<int, int> skinCounts;
    for (int i = 0; i < kDraws; ++i) {
        const LotteryPrize p = DrawRandomPrize(random, GetParam().chinese, notOwned);
        ++counts[Band(p)];
        if (p.kind == PrizeKind::Skin) ++skinCounts[p.skinIndex];
        if (p.kind == PrizeKind::Props) {
            EXPECT_EQ(p.amount, 2);
        }
    }
    for (int b = 0; b < 6; ++b)
        EXPECT_NEAR(static_cast<double>(counts[b]) / kDraws, GetParam().share[b], 0.005) << "band " << b;
    // A skin prize is a skin not owned yet, each as likely as the others.
    for (const auto& [skin, n] : skinCounts) {
        EXPECT_EQ(skin % 2, 0);
        EXPECT_NEAR(static_cast<double>(n) / counts[4], 1.0 / GetParam().skinsLeft, 0.02);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Editions, LotteryOddsTest,
    ::testing::Values(OddsCase{"International", false, 3, {0.10, 0.05, 0.10, 0.05, 0.40, 0.30}},
                      OddsCase{"InternationalAllSkinsOwned", false, 0, {0.1 / 0.6, 0.05 / 0.6, 0.1 / 0.6, 0.05 / 0.6, 0, 0.3 / 0.6}},
                      OddsCase{"Chinese", true, 3, {0.1 / 0.85, 0.05 / 0.85, 0, 0, 0.4 / 0.85, 0.3 / 0.85}},
                      OddsCase{"ChineseAllSkinsOwned", true, 0, {0.1 / 0.45, 0.05 / 0.45, 0, 0, 0, 0.3 / 0.45}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(LotteryPrizes, TheThirtyGemPrizeShowsTheTwentyGemPicture) {
    engine::Random random(3);
    // With no skins left, 30 gems come up about once in twelve draws, so the loop normally ends
    // early.
    for (int i = 0; i < 10000; ++i) {
        const LotteryPrize p = DrawRandomPrize(random, false, {});
        if (p.kind == PrizeKind::Gems && p.amount == 30) {
            EXPECT_EQ(p.picture, kCoin20);
            return;
        }
    }
    FAIL() << "no 30-gem prize in 10000 draws";
}

TEST(LotteryPrizes, TheFreePlayAppointsTheFirstSkinNotOwned) {
    const auto prize = AppointedPrize(0, {2, 4});
    ASSERT_TRUE(prize);
    EXPECT_EQ(prize->kind, PrizeKind::Skin);
    EXPECT_EQ(prize->skinIndex, 2);
    // Skin pictures follow one another from kFirstSkinPicture, so skin 2 has the picture two
    // places on.
    EXPECT_EQ(prize->picture, kFirstSkinPicture + 2);
    EXPECT_FALSE(AppointedPrize(0, {})) << "every skin owned: a random prize instead";
}

TEST(LotteryPrizes, TheChineseStripNeverShowsAGemPicture) {
    engine::Random random(99);
    const LotteryPrize prize = DrawRandomPrize(random, true, {});
    // The pictures are random, so one strip could lack gems by luck; many strips make a stray one
    // show. The prize itself was drawn for the Chinese edition, so its slot holds no gem picture
    // either.
    for (int spin = 0; spin < 2000; ++spin) {
        const auto strip = FillStrip(random, kFirstSkinPicture + 3, true, prize);
        for (const int picture : strip) {
            EXPECT_NE(picture, kCoin5);
            EXPECT_NE(picture, kCoin20);
        }
    }
}

TEST(LotteryPrizes, TheStripStopsOnThePrize) {
    engine::Random random(5);
    const LotteryPrize prize = DrawRandomPrize(random, false, {0});
    const auto strip = FillStrip(random, kFirstSkinPicture + 1, false, prize);
    EXPECT_EQ(strip[LotteryOdds::kPrizeSlot], prize.picture);
    int repeats = 0;
    // Adds 1 for each pair of equal neighbours. The limit is 3 and not 0, so a few repeats are
    // allowed.
    for (std::size_t i = 1; i < strip.size(); ++i) repeats += strip[i] == strip[i - 1];
    EXPECT_LE(repeats, 3) << "neighbours are drawn again when they repeat";
}

class LotterySpinTest : public ::testing::Test {
protected:
    LotterySpinTest() {
        engine::SetPreferenceStore(nullptr);
        GameSetting::Reset();
    }
    // Also takes out the skin list that one test installs, so the next test doesn't meet it.
    ~LotterySpinTest() override {
        SetLotterySkins(nullptr);
        engine::SetPreferenceStore(nullptr);
        GameSetting::Reset();
    }
    engine::World world{1};
};

// The balances run on from case to case, so the expected numbers are totals: the 1000 coins of the
// first case are still there in the other two.
TEST_F(LotterySpinTest, APrizeIsPaidOnCollectionAndOnlyOnce) {
    struct Case {
        LotteryPrize prize;
        int coins, gems, radar;
    };
    LotteryPrize radar;
    radar.kind = PrizeKind::Props;
    radar.amount = 2;
    radar.prop = PropType::Radar;
    const Case cases[] = {
        {{PrizeKind::Coins, 1000, -1, PropType::Epinephrine, kMoney1000}, 1000, 0, 0},
        {{PrizeKind::Gems, 30, -1, PropType::Epinephrine, kCoin20}, 1000, 30, 0},
        {radar, 1000, 30, 2},
    };
    for (const Case& c : cases) {
        // A null balance and a price of 0 make the spin free. The prize is only stored here, and
        // CollectPrize pays it and clears it.
        ASSERT_TRUE(BeginSpin(c.prize, nullptr, 0));
        EXPECT_EQ(PendingPrize(), c.prize);
        EXPECT_TRUE(CollectPrize());
        EXPECT_FALSE(CollectPrize()) << "a second collection pays nothing";
        EXPECT_EQ(GameSetting::Money().Value(), c.coins);
        EXPECT_EQ(GameSetting::Coin().Value(), c.gems);
        EXPECT_EQ(PropsManager::PropNum(PropType::Radar), c.radar);
    }
}

TEST_F(LotterySpinTest, APaidSpinTakesThePriceOnlyWhenTheBalanceCoversIt) {
    GameSetting::Coin().SetValue(9);
    const LotteryPrize coins{PrizeKind::Coins, 300, -1, PropType::Epinephrine, kMoney300};
    // 9 against a price of 10: the refused spin must neither touch the balance nor leave a prize
    // to collect.
    EXPECT_FALSE(BeginSpin(coins, &GameSetting::Coin(), 10));
    EXPECT_EQ(GameSetting::Coin().Value(), 9);
    EXPECT_FALSE(PendingPrize());
    // A balance equal to the price is enough and ends at 0.
    GameSetting::Coin().SetValue(10);
    EXPECT_TRUE(BeginSpin(coins, &GameSetting::Coin(), 10));
    EXPECT_EQ(GameSetting::Coin().Value(), 0);
    ASSERT_TRUE(PendingPrize());
}

TEST_F(LotterySpinTest, ASkinPrizeGrantsTheSkin) {
    auto skins = std::make_unique<FakeLotterySkins>(3, 1);
    // Ownership moves into SetLotterySkins on the next line, so a plain pointer is kept to read
    // the fake afterwards. It is good while the fake stays installed.
    FakeLotterySkins* list = skins.get();
    SetLotterySkins(std::move(skins));
    const auto prize = AppointedPrize(0, LotterySkins().NotOwned());
    ASSERT_TRUE(prize);
    ASSERT_TRUE(BeginSpin(*prize, nullptr, 0));
    CollectPrize();
    EXPECT_TRUE(list->Owned(1));
    EXPECT_EQ(list->grants, 1);
}

TEST_F(LotterySpinTest, ADamagedStoredSpinIsDroppedWithoutPaying) {
    // Two numbers only, where a prize has five fields. Such a record must be removed as well as
    // refused, or it would still be waiting at the next collection.
    engine::Preferences().SetString("LotteryPendingPrize", "1 5");
    EXPECT_FALSE(CollectPrize());
    EXPECT_FALSE(engine::Preferences().HasKey("LotteryPendingPrize"));
    EXPECT_EQ(GameSetting::Coin().Value(), 0);
}

}  // namespace
