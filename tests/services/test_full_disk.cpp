// A disk that stops taking writes in the middle of a session: the purchase that cannot be saved
// is refused and shown as it was, standard error says why, and nothing stored is lost. The disk
// is made "full" for real: a child process whose file-size limit refuses every write.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <string>

#include "StoreTestSupport.h"
#include "foundation/settings/GameSetting.h"
#include "platform/persistence/ProfileStores.h"
#include "platform/services/PlayerNotice.h"
#include "platform/store/PreferenceStore.h"
#include "progression/rosters/RosterCatalogue.h"
#include "progression/upgrades/UpgradeStatRow.h"

namespace {

constexpr int kMoney = 1000;
constexpr int kStoredLevel = 1;
constexpr int kPickedUpCoins = 5;
const char* const kLevelKey = "P_Speed0";

struct CountingNotice final : engine::IPlayerNotice {
    int told = 0;
    void Tell(std::string_view) override { ++told; }
    void Ask(std::string_view, std::string_view, std::function<void(bool)> answer) override { answer(false); }
};

// Every write of this process to a regular file fails from here on (EFBIG), as on a full disk.
void FillTheDisk() {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = 0;
    setrlimit(RLIMIT_FSIZE, &limit);
}

void FreeTheDisk() {
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_FSIZE, &limit);
}

// The child: buys one upgrade level on a full disk, then picks up coins, frees the disk and
// lets the kept write land. Sends: the purchase's result, the coins and level then shown, and
// how often the player was told.
int BuyOnAFullDisk(const std::filesystem::path& folder, int toParent, int stderrPipe) {
    dup2(stderrPipe, STDERR_FILENO);
    if (!engine::persistence::InstallProfileStores(folder).empty()) return 2;
    GameSetting::Reset();
    CountingNotice notice;
    engine::SetPlayerNotice(&notice);
    PlayerData speed;
    speed.SaveName = "P_Speed";
    UpgradeStatRow row;
    row.Bind(speed, 0);

    FillTheDisk();
    store_test::SendInt(toParent, row.TryAddLevel() ? 1 : 0);
    store_test::SendInt(toParent, GameSetting::Money().Value());
    store_test::SendInt(toParent, row.level.Value());
    store_test::SendInt(toParent, notice.told);
    // An ordinary write on the full disk is kept, and saved once the disk has room again.
    GameSetting::Money().SetValue(GameSetting::Money().Value() + kPickedUpCoins);
    FreeTheDisk();
    usleep(600 * 1000);  // past the store's retry interval
    engine::RetryKeptStoreWrites();
    engine::SetPlayerNotice(nullptr);
    engine::SetPreferenceStore(nullptr);
    engine::SetRecordStore(nullptr);
    return 0;
}

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

TEST(FullDisk, APurchaseThatCannotBeSavedIsRefusedSaidAndLosesNothing) {
    store_test::TempFolder folder;
    {
        auto stores = engine::persistence::OpenProfileStores(folder.Path());
        ASSERT_TRUE(stores) << stores.error;
        stores.preferences->SetInt("Money", kMoney);
        stores.preferences->SetInt(kLevelKey, kStoredLevel);
    }
    int errorPipe[2];
    ASSERT_EQ(pipe(errorPipe), 0);
    store_test::ChildProcess child([&](int toParent, int) {
        close(errorPipe[0]);
        return BuyOnAFullDisk(folder.Path(), toParent, errorPipe[1]);
    });
    close(errorPipe[1]);
    int bought = -1, shownMoney = -1, shownLevel = -1, told = -1;
    ASSERT_TRUE(child.ReadInt(bought));
    ASSERT_TRUE(child.ReadInt(shownMoney));
    ASSERT_TRUE(child.ReadInt(shownLevel));
    ASSERT_TRUE(child.ReadInt(told));
    ASSERT_EQ(child.Wait(), 0);
    const std::string errors = ReadAll(errorPipe[0]);
    close(errorPipe[0]);

    EXPECT_EQ(bought, 0) << "the purchase is refused";
    EXPECT_EQ(shownMoney, kMoney) << "the coins show as stored";
    EXPECT_EQ(shownLevel, kStoredLevel) << "the level shows as stored";
    EXPECT_EQ(told, 1) << "the player is told once";
    EXPECT_NE(errors.find("preference store \"" + (folder / "preferences.db").string() + "\": a purchase was refused"),
              std::string::npos)
        << errors;
    // SQLite's words for a write the system refused (a disk that is really full reads "the disk
    // is full").
    EXPECT_NE(errors.find("(disk I/O error"), std::string::npos) << "the reason: " << errors;

    auto stores = engine::persistence::OpenProfileStores(folder.Path());
    ASSERT_TRUE(stores) << stores.error;
    EXPECT_EQ(stores.preferences->GetInt(kLevelKey, -1), kStoredLevel);
    EXPECT_EQ(stores.preferences->GetInt("Money", -1), kMoney + kPickedUpCoins) << "the kept write was saved later";
}

}  // namespace
