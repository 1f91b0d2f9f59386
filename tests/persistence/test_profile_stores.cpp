// Finding the profile folder, and opening and installing a profile's stores.
#include <cstdlib>
#include <optional>

#include "StoreTestSupport.h"
#include "platform/persistence/ProfileFolder.h"
#include "platform/persistence/ProfileStores.h"

using engine::persistence::DefaultProfileFolder;
using engine::persistence::InstallProfileStores;
using engine::persistence::OpenProfileStores;
using engine::persistence::ResolveProfileFolder;
using store_test::LogCapture;
using store_test::TempFolder;
using store_test::WriteFile;

namespace {

// One row of the table below: the two environment values as `getenv` would give them, null meaning
// unset, and the folder they must lead to. An empty `expected` stands for "no folder can be
// found".
struct FolderCase {
    const char* xdgDataHome;
    const char* home;
    const char* expected;
};

TEST(ProfileFolder, FollowsTheXdgDataHome) {
    // An absolute XDG value wins, even with no home. Null, empty and relative values all fall back
    // to the home: "relative/data" with "/home/ann" gives "/home/ann/.local/share/nightchase".
    // With neither usable, the result is an empty path rather than a guess.
    const FolderCase cases[] = {
        {"/data", "/home/ann", "/data/nightchase"},
        {nullptr, "/home/ann", "/home/ann/.local/share/nightchase"},
        {"", "/home/ann", "/home/ann/.local/share/nightchase"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/nightchase"},
        {"/data", nullptr, "/data/nightchase"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const auto& c : cases) {
        // The null checks are needed because a `std::string` must not be built from a null
        // pointer, and several rows hold one.
        SCOPED_TRACE(std::string(c.xdgDataHome ? c.xdgDataHome : "(unset)") + " / " +
                     (c.home ? c.home : "(unset)"));
        EXPECT_EQ(ResolveProfileFolder(c.xdgDataHome, c.home), std::filesystem::path(c.expected));
    }
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // `name` is kept as a bare pointer, so it must outlive the object; the tests pass string
    // literals. A null `value` unsets the variable.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied into a string because the pointer from `getenv` may stop being
        // valid once the variable is changed. `old_` stays empty if the variable was unset, which
        // tells the destructor to unset it again.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(ProfileFolder, DefaultReadsTheEnvironment) {
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
    EXPECT_EQ(DefaultProfileFolder(), "/xdg/data/nightchase");
    // This second guard on the same variable saves "/xdg/data". Locals are destroyed in reverse
    // order, so it puts that value back first and `xdg` then restores what was there before the
    // test. The two HOME guards nest in the same way.
    ScopedEnv noXdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", "/home/bob");
    EXPECT_EQ(DefaultProfileFolder(), "/home/bob/.local/share/nightchase");
    ScopedEnv noHome("HOME", nullptr);
    // With both variables gone, the environment offers no path at all, so an absolute result has
    // to come from another source. Only its form is checked, since the value depends on the
    // machine.
    EXPECT_TRUE(DefaultProfileFolder().is_absolute()) << "the password database gives a home";
}

TEST(ProfileStores, CreatesTheFolderAndBothFiles) {
    TempFolder folder;
    // Three levels are missing here, so opening has to create the parents as well as the last
    // folder.
    const auto profile = folder / "deep/er/profile";
    auto stores = OpenProfileStores(profile);
    ASSERT_TRUE(stores) << stores.error;
    EXPECT_TRUE(std::filesystem::exists(profile / "preferences.db"));
    EXPECT_TRUE(std::filesystem::exists(profile / "records.db"));
    EXPECT_TRUE(std::filesystem::exists(profile / "nightchase.lock"));
}

TEST(ProfileStores, FolderThatCannotBeMadeIsAnError) {
    TempFolder folder;
    WriteFile(folder / "taken", "a file");
    LogCapture log;
    // The plain file "taken" blocks both paths in different ways: the first is the file itself,
    // the second would need it as a parent folder. Each failed open must log one line, hence two
    // in the end.
    for (const auto& profile : {folder / "taken", folder / "taken/below"}) {
        auto stores = OpenProfileStores(profile);
        EXPECT_FALSE(stores);
        EXPECT_NE(stores.error.find("cannot create the profile folder"), std::string::npos)
            << stores.error;
    }
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(ProfileStores, ReportsEachDamagedFileMovedAside) {
    TempFolder folder;
    WriteFile(folder / "preferences.db", "not a database, not at all, no.");
    WriteFile(folder / "records.db", "neither is this one, I am afraid.");
    LogCapture log;
    auto stores = OpenProfileStores(folder.Path());
    // Damage is not a failure: the open still succeeds, and the two moved files are reported
    // through `damagedMovedTo` and one log line each.
    ASSERT_TRUE(stores) << stores.error;
    ASSERT_EQ(stores.damagedMovedTo.size(), 2u);
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(ProfileStores, InstalledStoresAreTheGamesStoresAndPersist) {
    TempFolder folder;
    ASSERT_EQ(InstallProfileStores(folder.Path()), "");
    engine::Preferences().SetInt("Level", 4);
    engine::Records().Save("ModelSkin", "{\"m\":1}");
    // Setting both stores to null takes the installed ones out of use, so the same folder can be
    // installed again below. The values read after that must come from the files, not from memory.
    engine::SetPreferenceStore(nullptr);
    engine::SetRecordStore(nullptr);
    EXPECT_FALSE(engine::Preferences().HasKey("Level")) << "back on an in-memory store";

    ASSERT_EQ(InstallProfileStores(folder.Path()), "");
    // The default of 1 differs from the saved 4, so a lost value cannot pass for a stored one.
    EXPECT_EQ(engine::Preferences().GetInt("Level", 1), 4);
    EXPECT_EQ(engine::Records().Load("ModelSkin", ""), "{\"m\":1}");

    LogCapture log;
    // The stores installed above still hold the profile, so another install is refused, and a
    // `lockWait` of zero makes it give up without waiting. The stores in use must stay in place.
    EXPECT_NE(InstallProfileStores(folder.Path(), {.lockWait = std::chrono::milliseconds(0)}), "");
    EXPECT_EQ(engine::Preferences().GetInt("Level", 1), 4) << "a refused install changes nothing";
    engine::SetPreferenceStore(nullptr);
    engine::SetRecordStore(nullptr);
}

}  // namespace

namespace {

// Runs `body` in a child that file permissions apply to: root ignores them, so a root test
// runner drops to the unprivileged "nobody" first. Returns the child's exit code.
// Every other file of `folder` is opened up to that user.
template <class Body>
int RunWithoutPrivileges(const std::filesystem::path& folder, const std::filesystem::path& readOnly, Body body) {
    // `body` returns the exit code, with 0 for success by the caller's convention. The two pipe
    // ends that the child is handed are not needed here.
    store_test::ChildProcess child([&](int, int) {
        if (geteuid() == 0) {
            // Write access to the folder itself matters too, because SQLite creates its journal
            // files beside the database. The loop leaves `readOnly` alone, so that file's
            // permissions are the one obstacle left. It covers direct entries only, not
            // subfolders.
            std::filesystem::permissions(folder, std::filesystem::perms::all);
            for (const auto& entry : std::filesystem::directory_iterator(folder))
                if (entry.path() != readOnly) std::filesystem::permissions(entry.path(), std::filesystem::perms::all);
            // The group has to change first: once the user is no longer root, the process may not
            // change its group. Code 99 keeps a failed drop apart from the codes that `body`
            // returns.
            if (setgid(65534) != 0 || setuid(65534) != 0) return 99;
        }
        return body();
    });
    return child.Wait();
}

}  // namespace

TEST(ProfileStores, AWriteProtectedStoreFileIsRefusedAtStart) {
    for (const char* file : {"preferences.db", "records.db"}) {
        SCOPED_TRACE(file);
        TempFolder folder;
        // Creates both files. The temporary result is destroyed at the end of this statement, so
        // the stores are closed before the child opens the same profile.
        ASSERT_TRUE(OpenProfileStores(folder.Path()));
        std::filesystem::permissions(folder / file, std::filesystem::perms::owner_read |
                                                        std::filesystem::perms::group_read |
                                                        std::filesystem::perms::others_read);
        const int code = RunWithoutPrivileges(folder.Path(), folder / file, [&] {
            auto stores = OpenProfileStores(folder.Path());
            if (stores) return 1;
            // The message must hold both the full path and the reason, so that a player can tell
            // which file to fix.
            const bool names = stores.error.find((folder / file).string()) != std::string::npos &&
                               stores.error.find("write-protected") != std::string::npos;
            return names ? 0 : 2;
        });
        EXPECT_EQ(code, 0) << "1: opened anyway, 2: the error names neither the file nor the reason";
    }
}

TEST(ProfileStores, AFullDiskAtStartSaysSo) {
    TempFolder folder;
    const auto disk = folder / "disk";
    std::filesystem::create_directory(disk);
    // A tiny disk of its own: only root may mount one, and not in every container.
    if (std::system(("mount -t tmpfs -o size=200k tmpfs " + disk.string() + " 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "cannot mount a small disk here";
    { ASSERT_TRUE(OpenProfileStores(disk / "profile")); }
    // Filled up between two runs: the next start cannot make its journal.
    std::system(("head -c 400000 /dev/zero > " + (disk / "filler").string() + " 2>/dev/null").c_str());
    // The filler asks for 400000 bytes on a disk of 200k, so it takes whatever space was left
    // after the first run.
    auto stores = OpenProfileStores(disk / "profile");
    // The text is copied out because the next line clears `stores`, and the checks come after
    // that.
    const std::string error = stores.error;
    // Closes anything the open left behind; a file still open on the small disk would make
    // `umount` fail as busy. Unmounting comes before the message checks, so a wrong message does
    // not leave the disk mounted.
    stores = {};
    ASSERT_EQ(std::system(("umount " + disk.string()).c_str()), 0);
    EXPECT_FALSE(error.empty());
    EXPECT_NE(error.find("the disk is full"), std::string::npos) << error;
    // SQLite's own generic wording must not reach the player in place of the real cause.
    EXPECT_EQ(error.find("disk I/O error"), std::string::npos) << error;
}
