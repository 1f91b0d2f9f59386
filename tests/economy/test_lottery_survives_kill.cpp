// A lottery prize is never lost or paid twice: the game is killed (SIGKILL) right after the
// prize is taken, or between paying for a spin and collecting it, and the restarted game
// shows each balance exactly once.
#include <unistd.h>

#include "StoreTestSupport.h"
#include "foundation/settings/GameSetting.h"
#include "platform/core/World.h"
#include "platform/persistence/ProfileStores.h"
#include "platform/store/PreferenceStore.h"
#include "progression/lottery/LotteryPrize.h"

namespace {

constexpr int kSpinPrice = 10;
const LotteryPrize kPrize{PrizeKind::Coins, 1000, -1, PropType::Epinephrine, kMoney1000};

struct Balances {
    int coins, gems;
    bool pending;
};

int OpenPlayThenWait(const std::filesystem::path& folder, bool collect, int toParent) {
    if (!engine::persistence::InstallProfileStores(folder).empty()) return 2;
    GameSetting::Reset();
    engine::World world{1};
    GameSetting::Coin().SetValue(kSpinPrice);
    if (!BeginSpin(kPrize, &GameSetting::Coin(), kSpinPrice)) return 4;
    if (collect) CollectPrize();
    store_test::SendInt(toParent, 1);
    for (int i = 0; i < 600; ++i) usleep(100 * 1000);
    return 3;
}

// The restarted game: opens the profile and collects what a previous run left.
Balances Restart(const std::filesystem::path& folder) {
    engine::persistence::ProfileOptions noWait;
    noWait.lockWait = std::chrono::milliseconds(0);
    auto stores = engine::persistence::OpenProfileStores(folder, noWait);
    EXPECT_TRUE(stores) << stores.error;
    if (!stores) return {};
    engine::SetPreferenceStore(std::move(stores.preferences));
    engine::SetRecordStore(std::move(stores.records));
    GameSetting::Reset();
    engine::World world{1};
    CollectLeftoverPrize();
    CollectLeftoverPrize();
    const Balances b{GameSetting::Money().Value(), GameSetting::Coin().Value(), PendingPrize().has_value()};
    engine::SetPreferenceStore(nullptr);
    engine::SetRecordStore(nullptr);
    GameSetting::Reset();
    return b;
}

TEST(LotterySurvivesKill, KilledAfterTheSpinIsPaidOrThePrizeTakenEachBalanceShowsOnce) {
    for (const bool collected : {true, false}) {
        SCOPED_TRACE(collected ? "killed after the prize was taken" : "killed before the prize was collected");
        store_test::TempFolder folder;
        store_test::ChildProcess child([&](int toParent, int) { return OpenPlayThenWait(folder.Path(), collected, toParent); });
        int reported = 0;
        ASSERT_TRUE(child.ReadInt(reported)) << "the child did not play";
        ASSERT_TRUE(child.Kill());
        const Balances b = Restart(folder.Path());
        EXPECT_EQ(b.coins, 1000);
        EXPECT_EQ(b.gems, 0) << "the spin was paid for exactly once";
        EXPECT_FALSE(b.pending);
    }
}

}  // namespace
