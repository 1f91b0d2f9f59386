// A second game on the same profile waits briefly, then refuses with a clear message; other
// connections to the same database file share it safely, waiting for each other's writes.
#include <thread>

#include "StoreTestSupport.h"
#include "platform/persistence/ProfileStores.h"

using engine::persistence::OpenProfileStores;
using engine::persistence::ProfileOptions;
using engine::persistence::SqlitePreferenceStore;
using engine::persistence::StoreOptions;
using store_test::ChildProcess;
using engine::persistence::WriteQueue;
using store_test::FailureCapture;
using store_test::LogCapture;
using store_test::RawDb;
using store_test::ReceiveInt;
using store_test::SendInt;
using store_test::TempFolder;
using namespace std::chrono_literals;

namespace {

// The parent checks that a number arrives, not which one, so this value is just a signal.
constexpr int kReady = 1;

ProfileOptions WaitingFor(std::chrono::milliseconds wait) {
    ProfileOptions options;
    options.lockWait = wait;
    return options;
}

// A child that holds the profile open until the parent says so (or `holdMs` passes).
ChildProcess HoldProfile(const std::filesystem::path& folder, int holdMs) {
    // The folder is captured by value, so the child's code does not depend on the caller's path
    // object staying alive.
    return ChildProcess([folder, holdMs](int toParent, int fromParent) {
        auto stores = OpenProfileStores(folder);
        if (!stores) return 2;
        stores.preferences->SetInt("Money", 77);
        // Sent after the write, so a parent that has read it knows the profile is open and Money
        // was set to 77.
        SendInt(toParent, kReady);
        // With holdMs 0 the child blocks until the parent sends a number; with 400 it sleeps that
        // long by itself. Either way the return destroys the stores, which lets go of the profile.
        if (holdMs > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(holdMs));
        } else {
            int command = 0;
            ReceiveInt(fromParent, command);
        }
        return 0;
    });
}

TEST(SecondInstance, IsRefusedWithAMessageNamingTheProfileAndTheHolder) {
    TempFolder folder;
    ChildProcess first = HoldProfile(folder.Path(), 0);
    int ready = 0;
    ASSERT_TRUE(first.ReadInt(ready));

    LogCapture log;
    const auto started = std::chrono::steady_clock::now();
    auto second = OpenProfileStores(folder.Path(), WaitingFor(300ms));
    // Just a lower bound: a slow machine may take longer than 300 ms without failing the test.
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms) << "it waits before refusing";
    EXPECT_FALSE(second);
    EXPECT_FALSE(second.preferences);
    EXPECT_NE(second.error.find("\"" + folder.Path().string() + "\""), std::string::npos)
        << second.error;
    EXPECT_NE(second.error.find("in use by another running Night Chase"), std::string::npos);
    EXPECT_NE(second.error.find("process " + std::to_string(first.Pid())), std::string::npos)
        << second.error;
    // One refusal gives one log line, however often the lock was tried during the 300 ms.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find(second.error), std::string::npos);

    // Any number ends the child's wait. Its exit must be awaited before reopening, because a wait
    // of 0 ms would be refused while the child still holds the lock.
    first.WriteInt(0);
    EXPECT_EQ(first.Wait(), 0);
    auto after = OpenProfileStores(folder.Path(), WaitingFor(0ms));
    ASSERT_TRUE(after) << after.error;
    EXPECT_EQ(after.preferences->GetInt("Money", 0), 77) << "the refusal touched nothing";
}

TEST(SecondInstance, WaitsForAFirstOneThatIsQuitting) {
    TempFolder folder;
    ChildProcess first = HoldProfile(folder.Path(), 400);
    int ready = 0;
    ASSERT_TRUE(first.ReadInt(ready));
    // The first one lets go after about 400 ms, well inside the 5000 ms allowed here, so the open
    // succeeds by waiting.
    auto second = OpenProfileStores(folder.Path(), WaitingFor(5000ms));
    ASSERT_TRUE(second) << second.error;
    EXPECT_EQ(second.preferences->GetInt("Money", 0), 77);
    EXPECT_EQ(first.Wait(), 0);
}

TEST(SecondInstance, SameProcessOpeningTwiceIsRefusedToo) {
    TempFolder folder;
    auto first = OpenProfileStores(folder.Path());
    ASSERT_TRUE(first);
    LogCapture log;
    EXPECT_FALSE(OpenProfileStores(folder.Path(), WaitingFor(0ms)));
    // The lock lives as long as either store does.
    first.preferences.reset();
    // The records store is still open and is enough to keep the profile locked.
    EXPECT_FALSE(OpenProfileStores(folder.Path(), WaitingFor(0ms)));
    first.records.reset();
    EXPECT_TRUE(OpenProfileStores(folder.Path(), WaitingFor(0ms)));
}

// Below the profile lock: connections that share one database file (a tool beside the game,
// or two stores) see each other's writes and wait for each other instead of failing.
class SharedDatabaseTest : public ::testing::Test {
protected:
    // Opens the database file directly, without going through the profile, so one test can hold
    // several stores on it. A failed open is reported with EXPECT, since ASSERT cannot be used in
    // a function that returns a value; the caller then gets null.
    std::unique_ptr<SqlitePreferenceStore> Open(std::chrono::milliseconds busyTimeout = 2000ms) {
        StoreOptions options;
        options.busyTimeout = busyTimeout;
        auto opened = SqlitePreferenceStore::Open(file_, options);
        EXPECT_TRUE(opened.store) << opened.error;
        // The move is needed: a member of a local object is not moved implicitly on return, and a
        // unique_ptr cannot be copied.
        return std::move(opened.store);
    }

    TempFolder folder_;
    // Must stay declared after folder_, because members are initialised in declaration order and
    // this one uses it.
    std::filesystem::path file_ = folder_ / "preferences.db";
};

TEST_F(SharedDatabaseTest, TwoConnectionsSeeEachOthersWritesAtOnce) {
    auto a = Open();
    auto b = Open();
    a->SetInt("Money", 10);
    // Fails if a store answers from values it remembered instead of noticing the other
    // connection's write.
    EXPECT_EQ(b->GetInt("Money", 0), 10);
    b->SetInt("Money", 11);
    EXPECT_EQ(a->GetInt("Money", 0), 11);
    b->DeleteKey("Money");
    EXPECT_FALSE(a->HasKey("Money"));
}

TEST_F(SharedDatabaseTest, AShortLockIsWaitedFor) {
    auto store = Open();
    RawDb other(file_);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without changing anything; other writers
    // find the database busy until the COMMIT.
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    std::thread release([&] {
        std::this_thread::sleep_for(5ms);
        other.Exec("COMMIT");
    });
    FailureCapture failures;
    store->SetInt("Money", 5);
    // Joined before the checks, so no expectation runs while the other thread is still using its
    // connection.
    release.join();
    EXPECT_EQ(store->GetInt("Money", 0), 5);
    EXPECT_EQ(store->KeptWrites(), 0u) << "the write waited the lock out and is stored";
    EXPECT_TRUE(failures.Lines().empty());
}

// Another program holding the lock for long (seconds): the game's writes neither wait it out
// nor get lost. They are kept in order, read back at once, and stored when the lock goes.
TEST_F(SharedDatabaseTest, WritesBehindALongLockAreKeptInOrderAndStoredLater) {
    // The busy timeout is twice the 2500 ms limit checked below, so even one write that waited it
    // out would fail the test.
    auto store = Open(5000ms);
    // Stored before the lock is taken, so the file holds a committed 1 to compare with while later
    // writes are kept.
    store->SetInt("Money", 1);
    RawDb other(file_);
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    FailureCapture failures;
    const auto started = std::chrono::steady_clock::now();
    store->SetInt("Money", 2);
    store->SetString("Name", "first");
    store->DeleteKey("Money");
    store->SetInt("Money", 3);
    store->SetString("Name", "second");
    const bool together = store->WriteTogether([&] { store->SetInt("Coin", 7); });
    const auto took = std::chrono::steady_clock::now() - started;
    EXPECT_LT(took, 2500ms) << "no write waited out the busy timeout";
    EXPECT_TRUE(together) << "a group behind a lock is kept, not refused";
    // The file still says 1 here; the 3 comes from the kept writes, where the latest one for a key
    // wins.
    EXPECT_EQ(store->GetInt("Money", 0), 3);
    EXPECT_EQ(store->GetString("Name", ""), "second");
    EXPECT_EQ(store->GetInt("Coin", 0), 7);
    // Replaced writes still count: Money 2, Name first, the delete, Money 3, Name second and the
    // group with Coin make 6.
    EXPECT_EQ(store->KeptWrites(), 6u);
    ASSERT_FALSE(failures.Lines().empty());
    EXPECT_NE(failures.Lines()[0].find("writing \"Money\" failed (database is locked); kept, the game tries again"),
              std::string::npos)
        << failures.Lines()[0];
    EXPECT_EQ(other.Scalar("SELECT value FROM prefs WHERE key = 'Money'"), "1") << "nothing stored yet";

    ASSERT_EQ(other.Exec("COMMIT"), SQLITE_OK);
    // Sleeping a little longer than the retry interval means it has passed since the last attempt,
    // whichever write made it.
    std::this_thread::sleep_for(WriteQueue::kRetryInterval + 50ms);
    store->RetryKeptWrites();
    EXPECT_EQ(store->KeptWrites(), 0u);
    // Replaying in order gives 2, then the delete, then 3; another order could leave 2 or no row
    // at all.
    EXPECT_EQ(other.Scalar("SELECT value FROM prefs WHERE key = 'Money'"), "3");
    EXPECT_EQ(other.Scalar("SELECT value FROM prefs WHERE key = 'Name'"), "second");
    EXPECT_EQ(other.Scalar("SELECT value FROM prefs WHERE key = 'Coin'"), "7");
    EXPECT_EQ(other.Scalar("PRAGMA integrity_check"), "ok");
}

TEST_F(SharedDatabaseTest, WritesStillKeptWhenTheStoreClosesGetALastTry) {
    auto store = Open(2000ms);
    RawDb other(file_);
    ASSERT_EQ(other.Exec("BEGIN IMMEDIATE"), SQLITE_OK);
    FailureCapture failures;
    store->SetInt("Money", 9);
    // The releasing thread starts after this check, so the lock is certainly still held when the
    // write is counted as kept.
    ASSERT_EQ(store->KeptWrites(), 1u);
    std::thread release([&] {
        // 200 ms is far below the store's 2000 ms busy timeout, so the lock goes while the closing
        // store can still wait for it.
        std::this_thread::sleep_for(200ms);
        other.Exec("COMMIT");
    });
    store.reset();  // waits up to the busy timeout for the lock
    release.join();
    EXPECT_EQ(other.Scalar("SELECT value FROM prefs WHERE key = 'Money'"), "9");
}

TEST_F(SharedDatabaseTest, TwoProcessesWritingAtOnceLoseNothing) {
    constexpr int kWrites = 300;
    { auto create = Open(); }
    // Child and parent each open their own store, after the one that created the file is closed:
    // an SQLite connection must not be carried across a fork.
    ChildProcess child([this](int toParent, int) {
        auto store = Open();
        SendInt(toParent, kReady);
        for (int i = 0; i < kWrites; ++i) store->SetInt("child" + std::to_string(i), i);
        return 0;
    });
    int ready = 0;
    // Waiting for the child's store to be open makes the two write loops likely to overlap.
    ASSERT_TRUE(child.ReadInt(ready));
    auto store = Open();
    for (int i = 0; i < kWrites; ++i) store->SetInt("parent" + std::to_string(i), i);
    ASSERT_EQ(child.Wait(), 0);

    RawDb raw(file_);
    // The child and parent prefixes keep the keys distinct, so 300 writes from each side must
    // leave 600 rows; a lost write would lower the count.
    EXPECT_EQ(raw.Scalar("SELECT count(*) FROM prefs"), std::to_string(2 * kWrites));
    EXPECT_EQ(raw.Scalar("PRAGMA integrity_check"), "ok");
}

}  // namespace
