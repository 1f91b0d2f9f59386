// Spending is never lost or doubled: the game is killed (SIGKILL) right after a purchase has
// been granted, and the profile opened again shows the gems exactly once.
#include <unistd.h>

#include "ServicesTestWorld.h"
#include "StoreTestSupport.h"
#include "foundation/settings/KeyCatalogue.h"
#include "platform/persistence/ProfileStores.h"

namespace {

constexpr int kGranted = 1;

// The child: opens the profile as the game does, buys `pack`, reports, and waits to be killed.
int BuyThenWait(const std::filesystem::path& folder, ShopProductNames pack, int toParent) {
    if (!engine::persistence::InstallProfileStores(folder).empty()) return 2;
    GameSetting::Reset();
    SDKInit::ResetForTests();
    engine::World world{1};
    engine::GameObject* holder = world.CreateObject("SDKInit");
    SDKInit* sdk = holder->AddComponent<SDKInit>();
    sdk->BuyProduct(pack);
    store_test::SendInt(toParent, kGranted);
    for (int i = 0; i < 600; ++i) usleep(100 * 1000);  // bounded: a dead parent cannot leave it
    return 3;
}

struct Balance {
    int gems, mark, noAds;
};

Balance ReadBack(const std::filesystem::path& folder, int packGems) {
    engine::persistence::ProfileOptions noWait;
    noWait.lockWait = std::chrono::milliseconds(0);
    auto stores = engine::persistence::OpenProfileStores(folder, noWait);
    EXPECT_TRUE(stores) << stores.error;
    if (!stores) return {};
    return {stores.preferences->GetInt(PrefKeys::Coin.name, 0), stores.preferences->GetInt(PrefKeys::IsBuyKey.Key(packGems), 0),
            stores.preferences->GetInt(PrefKeys::NotADS.name, 0)};
}

TEST(SpendingSurvivesKill, APurchaseGrantedBeforeAKillIsThereExactlyOnce) {
    store_test::TempFolder folder;
    const int n = SDKInit::Settings().purchases.packs[1].gems;
    const Balance expected[] = {{2 * n, 1, 1}, {3 * n, 1, 1}};  // first purchase double, then plain
    for (const Balance& after : expected) {
        store_test::ChildProcess child(
            [&](int toParent, int) { return BuyThenWait(folder.Path(), ShopProductNames::gems1, toParent); });
        int reported = 0;
        ASSERT_TRUE(child.ReadInt(reported)) << "the child did not finish its purchase";
        ASSERT_EQ(reported, kGranted);
        ASSERT_TRUE(child.Kill());
        const Balance b = ReadBack(folder.Path(), n);
        EXPECT_EQ(b.gems, after.gems);
        EXPECT_EQ(b.mark, after.mark);
        EXPECT_EQ(b.noAds, after.noAds);
    }
}

// The group write itself: a child writes two keys together until killed; they always agree.
TEST(SpendingSurvivesKill, WritesMadeTogetherLandTogether) {
    store_test::TempFolder folder;
    store_test::ChildProcess child([&](int toParent, int) {
        auto stores = engine::persistence::OpenProfileStores(folder.Path());
        if (!stores) return 2;
        for (int i = 1; i <= 1000000; ++i) {
            stores.preferences->WriteTogether([&] {
                stores.preferences->SetInt("Coin", i);
                stores.preferences->SetInt("Money", -i);
            });
            if (i % 50 == 0) store_test::SendInt(toParent, i);
        }
        return 3;
    });
    for (int v = 0; v < 200;) ASSERT_TRUE(child.ReadInt(v));
    ASSERT_TRUE(child.Kill());
    engine::persistence::ProfileOptions noWait;
    noWait.lockWait = std::chrono::milliseconds(0);
    auto stores = engine::persistence::OpenProfileStores(folder.Path(), noWait);
    ASSERT_TRUE(stores);
    const int coin = stores.preferences->GetInt("Coin", 0);
    EXPECT_GE(coin, 200);
    EXPECT_EQ(stores.preferences->GetInt("Money", 0), -coin);
}

}  // namespace
