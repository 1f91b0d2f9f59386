// Gem packs: the first purchase of each pack pays double, any purchase removes interstitials
// for good, failures and cancellations change nothing; and restore.
#include "ServicesTestWorld.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/KeyCatalogue.h"

namespace {

// Buys gem packs through SDKInit and checks what each purchase leaves behind: the coin balance,
// the per-pack purchase mark, the switch that stops interstitials and the BuyCoin event. Expected
// balances are computed from the pack values in the service settings, so a change of those values
// does not break the tests. Settings, confirmers and marks that a test needs are put in place
// before the SDKInit component is created.
int PackGems(ShopProductNames pack) { return SDKInit::Settings().purchases.packs[static_cast<int>(pack)].gems; }

struct BuyCase {
    const char* name;
    std::vector<ShopProductNames> purchases;
    int expectedGems;  // in units of computed pack values below
};

class PurchaseTest : public ServicesTestWorld {
protected:
    std::vector<int> boughtEvents;
    void OnBuyCoin(int gems) { boughtEvents.push_back(gems); }
    // Must be called before the first purchase, or that event is missing from boughtEvents.
    void ListenToBuyCoin() { EventCenter::AddListener(GameEvents::BuyCoin, this, &PurchaseTest::OnBuyCoin); }
};

TEST_F(PurchaseTest, APackOfNGemsGrantsTwoNTheFirstTimeAndNAfter) {
    SDKInit& s = StartServices();
    ListenToBuyCoin();
    const int n0 = PackGems(ShopProductNames::gems0);
    const int n3 = PackGems(ShopProductNames::gems3);
    struct Step {
        ShopProductNames pack;
        int balanceAfter;
    };
    // Balances are running totals. If gems0 held 60, its first purchase would bring 120 and its
    // second 60 more, making 180; gems3 then starts again with its own doubling, since the mark is
    // kept per pack.
    const Step steps[] = {
        {ShopProductNames::gems0, 2 * n0},
        {ShopProductNames::gems0, 3 * n0},
        {ShopProductNames::gems3, 3 * n0 + 2 * n3},
        {ShopProductNames::gems3, 3 * n0 + 3 * n3},
    };
    for (const Step& step : steps) {
        s.BuyProduct(step.pack);
        EXPECT_EQ(GameSetting::Coin().Value(), step.balanceAfter);
    }
    EXPECT_EQ(boughtEvents, (std::vector<int>{n0, n0, n3, n3})) << "\"BuyCoin\" carries the undoubled amount";
    // The mark's key is built from the gem amount and not from the pack's index, so two packs with
    // equal amounts would share one mark.
    EXPECT_EQ(prefs().GetInt(PrefKeys::IsBuyKey.Key(n0), 0), 1);
    EXPECT_EQ(prefs().GetInt(PrefKeys::IsBuyKey.Key(n3), 0), 1);
    EXPECT_EQ(prefs().GetInt(PrefKeys::IsBuyKey.Key(PackGems(ShopProductNames::gems1)), 0), 0);
    EXPECT_TRUE(Logged("purchase granted: com.nightchase.gems"));
}

TEST_F(PurchaseTest, APackMarkedByTheShopPaysThePlainAmount) {
    const int n = PackGems(ShopProductNames::gems2);
    // With the mark already stored, even the first purchase through SDKInit counts as a repeat and
    // pays n instead of 2n.
    prefs().SetInt(PrefKeys::IsBuyKey.Key(n), 1);
    SDKInit& s = StartServices();
    s.BuyProduct(ShopProductNames::gems2);
    EXPECT_EQ(GameSetting::Coin().Value(), n);
}

TEST_F(PurchaseTest, AnyPurchaseRemovesInterstitialsForGoodButKeepsVideos) {
    SDKInit& s = StartServices();
    s.BuyProduct(ShopProductNames::gems0);
    EXPECT_EQ(SDKInit::NOADS().Value(), 1);
    EXPECT_EQ(prefs().GetInt(PrefKeys::NotADS.name, 0), 1);
    // Runs past the 30 s wait between interstitials, so that the count of zero below comes from
    // the purchase and not from the wait.
    RunSeconds(31);
    s.ShowInterstitial("Inter_win");
    EXPECT_EQ(ads().showCount(engine::AdKind::Interstitial), 0);
    EXPECT_TRUE(s.RewardedAdsIsReady());
}

class Declining final : public engine::IPurchaseConfirmer {
public:
    // Answers within the call, so the outcome can be checked without running a frame.
    void Ask(const engine::Product&, std::function<void(bool)> answer) override { answer(false); }
};

TEST_F(PurchaseTest, FailuresChangeNothing) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* logLine;
    };
    // Handed over by address, so it is declared outside the loop and outlives the purchase that
    // asks it.
    Declining declining;
    const Case cases[] = {
        {"cancelled", [&] { engine::SetPurchaseConfirmer(&declining); }, "购买产品失败: cancelled by the player"},
        {"not initialized",
         [] {
             ServiceSettings s = SDKInit::Settings();
             s.purchases.failInitialize = true;
             SDKInit::SetSettings(s);
         },
         "IPA没有初始化"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The clock and log sink are set again after the reset, and the log is emptied so that a
        // line from the previous case cannot satisfy this one.
        ResetServiceStatics();
        LocalClock::SetNow([this] { return now; });
        log.clear();
        engine::log::SetSink([this](std::string_view line) { log.emplace_back(line); });
        // Runs after the reset, which could undo it, and before the component is created, which
        // has to start with the arranged state.
        c.arrange();
        engine::World fresh{3};
        engine::GameObject* holder = fresh.CreateObject("SDKInit");
        SDKInit* s = holder->AddComponent<SDKInit>();
        s->BuyProduct(ShopProductNames::gems1);
        EXPECT_EQ(GameSetting::Coin().Value(), 0);
        EXPECT_EQ(SDKInit::NOADS().Value(), 0);
        EXPECT_TRUE(Logged(c.logLine));
        fresh.Destroy(holder);
        fresh.Step(kFrame);
    }
}

TEST_F(PurchaseTest, InitializationListsEveryPack) {
    SDKInit& s = StartServices();
    ASSERT_EQ(s.Products.size(), 5u);
    // PackGems indexes the packs by the enum value, so the list order and the enum order must
    // agree.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(static_cast<int>(s.Products[static_cast<std::size_t>(i)].name), i);
}

TEST_F(PurchaseTest, RestoreWithEarlierPurchasesRemovesInterstitials) {
    SDKInit& s = StartServices();
    s.RestorePurchases();
    EXPECT_EQ(SDKInit::NOADS().Value(), 0) << "nothing bought yet";
    s.BuyProduct(ShopProductNames::gems4);
    // Cleared by hand, so that only the second restore can bring it back to 1.
    SDKInit::NOADS().SetValue(0);
    s.RestorePurchases();
    EXPECT_EQ(SDKInit::NOADS().Value(), 1);
    EXPECT_EQ(GameSetting::Coin().Value(), 2 * PackGems(ShopProductNames::gems4)) << "restore grants no gems again";
}

}  // namespace
