// A write that has returned survives the process being killed: a child process writes and
// acknowledges values until the test kills it with SIGKILL; after reopening, every
// acknowledged value is there and the files are sound.
#include "StoreTestSupport.h"
#include "platform/persistence/ProfileStores.h"

using engine::persistence::Durability;
using engine::persistence::OpenProfileStores;
using engine::persistence::ProfileOptions;
using store_test::ChildProcess;
using store_test::RawDb;
using store_test::SendInt;
using store_test::TempFolder;

namespace {

constexpr int kAcknowledgedBeforeKill = 150;

// The child's loop: write a counter, a text and a record, then acknowledge the counter.
int WriteUntilKilled(const std::filesystem::path& folder, Durability durability, int toParent) {
    ProfileOptions options;
    options.durability = durability;
    auto stores = OpenProfileStores(folder, options);
    if (!stores) return 2;
    // Bounded, so a parent that dies first cannot leave the child writing forever.
    for (int i = 1; i <= 1000000; ++i) {
        stores.preferences->SetInt("Money", i);
        stores.preferences->SetString("LastWatchAdsDay", std::to_string(i));
        stores.records->Save("achievementDic", "{\"count\":" + std::to_string(i) + "}");
        SendInt(toParent, i);
    }
    return 3;
}

class CrashDurabilityTest : public ::testing::TestWithParam<Durability> {};

TEST_P(CrashDurabilityTest, AcknowledgedWritesSurviveSigkill) {
    TempFolder folder;
    const Durability durability = GetParam();
    ChildProcess child([&](int toParent, int) {
        return WriteUntilKilled(folder.Path(), durability, toParent);
    });

    int acknowledged = 0;
    for (int value = 0; acknowledged < kAcknowledgedBeforeKill;) {
        ASSERT_TRUE(child.ReadInt(value)) << "the child stopped writing";
        acknowledged = value;
    }
    ASSERT_TRUE(child.Kill());
    // Acknowledgements still in the pipe were sent before the kill: they count too.
    for (int value = 0; child.ReadInt(value, 1000);) acknowledged = value;

    // The lock died with the child: no wait is needed to open the profile again.
    ProfileOptions noWait;
    noWait.lockWait = std::chrono::milliseconds(0);
    auto stores = OpenProfileStores(folder.Path(), noWait);
    ASSERT_TRUE(stores) << stores.error;
    EXPECT_TRUE(stores.damagedMovedTo.empty());

    // The child may have committed a write or two more than it could acknowledge.
    const int money = stores.preferences->GetInt("Money", 0);
    EXPECT_GE(money, acknowledged);
    EXPECT_LE(money, acknowledged + 1);
    const int text = std::stoi(stores.preferences->GetString("LastWatchAdsDay", "0"));
    EXPECT_TRUE(text == money || text == money - 1) << text << " vs " << money;
    const std::string record = stores.records->Load("achievementDic", "");
    EXPECT_TRUE(record == "{\"count\":" + std::to_string(text) + "}" ||
                record == "{\"count\":" + std::to_string(text - 1) + "}")
        << record;

    for (const char* name : {"preferences.db", "records.db"}) {
        RawDb raw(folder / name);
        EXPECT_EQ(raw.Scalar("PRAGMA integrity_check"), "ok") << name;
    }
}

INSTANTIATE_TEST_SUITE_P(Durabilities, CrashDurabilityTest,
                         ::testing::Values(Durability::PowerLoss, Durability::AppCrash),
                         [](const auto& testInfo) {
                             return testInfo.param == Durability::PowerLoss ? "PowerLoss" : "AppCrash";
                         });

}  // namespace
