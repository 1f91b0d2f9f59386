// A damaged database is moved aside under a dated name, one line says where it went, and the
// store starts on defaults. Failures that are not damage leave the file alone.
#include <ctime>
#include <regex>
#include <set>

#include "StoreTestSupport.h"
#include "platform/persistence/DamagedFile.h"
#include "platform/persistence/SqlitePreferenceStore.h"
#include "platform/persistence/SqliteRecordStore.h"

using engine::persistence::DamagedCopyName;
using engine::persistence::SqlitePreferenceStore;
using engine::persistence::SqliteRecordStore;
using store_test::LogCapture;
using store_test::RawDb;
using store_test::ReadFile;
using store_test::TempFolder;
using store_test::WriteFile;

namespace {

// A database of the game's shape with enough rows to span many pages.
void MakeFullDatabase(const std::filesystem::path& file) {
    // Opening the store creates the prefs table that the INSERT below needs. Both connections
    // close when the function returns; the last one to close normally folds the write-ahead log
    // into the main file, so the callers that then cut or overwrite that file work on one holding
    // all the rows.
    auto store = SqlitePreferenceStore::Open(file).store;
    ASSERT_TRUE(store);
    RawDb raw(file);
    // Each value is 60 random bytes written as 120 hex digits, so 400 rows hold about 48,000
    // bytes, some twelve pages of 4096. The keys run from key1 to key400, and other tests look for
    // both of these.
    ASSERT_EQ(raw.Exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                       "WHERE i < 400) INSERT INTO prefs SELECT 'key' || i, "
                       "hex(randomblob(60)) FROM n"),
              SQLITE_OK);
}

// The bytes are the same on every run and begin 7, 138, 18, which is not the text that opens an
// SQLite file. A shorter result is a prefix of a longer one.
std::string Garbage(std::size_t size) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 131 + 7) % 251);
    return bytes;
}

struct Damage {
    const char* name;
    // Called with a path where no file exists yet; it must leave the damaged file there. A plain
    // function pointer is enough because the lambdas in the table capture nothing.
    void (*make)(const std::filesystem::path& file);
};

const Damage kDamages[] = {
    {"GarbageBytes", [](const std::filesystem::path& f) { WriteFile(f, Garbage(5000)); }},
    {"TextFile", [](const std::filesystem::path& f) { WriteFile(f, "Money=100\nCoin=3\n"); }},
    {"TruncatedDatabase",
     [](const std::filesystem::path& f) {
         MakeFullDatabase(f);
         // The header survives, but it now describes a database twice as long as the file.
         std::filesystem::resize_file(f, std::filesystem::file_size(f) / 2);
     }},
    {"TruncatedInsideTheHeader",
     [](const std::filesystem::path& f) {
         MakeFullDatabase(f);
         // An SQLite header takes 100 bytes, so 60 keep its opening text but cut off the rest.
         std::filesystem::resize_file(f, 60);
     }},
    {"OverwrittenPages",
     [](const std::filesystem::path& f) {
         MakeFullDatabase(f);
         std::string bytes = ReadFile(f);
         // Fills bytes 4104 to 12287: page 2 from its ninth byte, and all of page 3. Page 1 with
         // the header and schema stays intact, so the damage shows only when later pages are read.
         for (std::size_t i = 4096 + 8; i < 4096 * 3; ++i) bytes[i] = '\xff';
         WriteFile(f, bytes);
     }},
    {"ForeignTablesOfTheSameName",
     [](const std::filesystem::path& f) {
         RawDb raw(f);
         // This is a sound SQLite file whose columns do not fit. Both tables are made so that the
         // same damage serves either store.
         raw.Exec("CREATE TABLE prefs(name TEXT, amount INTEGER);"
                  "CREATE TABLE records(name TEXT, amount INTEGER)");
     }},
};

enum class Kind { Preferences, Records };

struct RecoveryCase {
    Damage damage;
    Kind kind;
};

class DamageRecoveryTest : public ::testing::TestWithParam<RecoveryCase> {
protected:
    bool IsPreferences() const { return GetParam().kind == Kind::Preferences; }
    std::filesystem::path File() const {
        return folder_ / (IsPreferences() ? "preferences.db" : "records.db");
    }

    TempFolder folder_;
};

TEST_P(DamageRecoveryTest, MovesTheFileAsideAndStartsOnDefaults) {
    const auto file = File();
    GetParam().damage.make(file);
    // Read before the store is opened, because opening moves the file away; the moved copy is
    // compared with these bytes.
    const std::string damagedBytes = ReadFile(file);

    // Capture starts after the damage is made, since making it may open a store too. The single
    // line expected below is then the recovery's own.
    LogCapture log;
    std::filesystem::path movedTo;
    if (IsPreferences()) {
        auto opened = SqlitePreferenceStore::Open(file);
        ASSERT_TRUE(opened.store) << opened.error;
        movedTo = opened.damagedMovedTo;
        // Some of the damaged files did hold key1, so its absence shows that no old rows were
        // carried over.
        EXPECT_FALSE(opened.store->HasKey("key1"));
        opened.store->SetInt("Money", 5);
        EXPECT_EQ(opened.store->GetInt("Money", 0), 5);
    } else {
        auto opened = SqliteRecordStore::Open(file);
        ASSERT_TRUE(opened.store) << opened.error;
        movedTo = opened.damagedMovedTo;
        opened.store->Save("SkinStore", "[]");
        EXPECT_EQ(opened.store->Load("SkinStore", ""), "[]");
    }

    ASSERT_FALSE(movedTo.empty());
    EXPECT_EQ(movedTo.parent_path(), file.parent_path());
    // The last optional group allows the number that is added when a name for that second is
    // already taken.
    const std::regex name(file.stem().string() + R"(-damaged-\d{8}-\d{6}(-\d+)?\.db)");
    EXPECT_TRUE(std::regex_match(movedTo.filename().string(), name)) << movedTo;
    EXPECT_TRUE(ReadFile(movedTo) == damagedBytes) << "the damaged file is kept as it was";

    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u) << (lines.empty() ? "" : lines.back());
    EXPECT_NE(lines[0].find(file.string() + "\" was damaged"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("moved it to \"" + movedTo.string() + "\""), std::string::npos)
        << lines[0];
    EXPECT_NE(lines[0].find("started on defaults"), std::string::npos) << lines[0];

    // The store went out of scope with its branch above, so this connection sees the file as the
    // store left it on closing.
    RawDb fresh(file);
    EXPECT_EQ(fresh.Scalar("PRAGMA integrity_check"), "ok");
}

std::vector<RecoveryCase> AllCases() {
    std::vector<RecoveryCase> cases;
    // Pairs each damage with each store: six damages and two kinds give twelve cases.
    for (const Damage& d : kDamages)
        for (Kind k : {Kind::Preferences, Kind::Records}) cases.push_back({d, k});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Damages, DamageRecoveryTest, ::testing::ValuesIn(AllCases()),
                         [](const auto& testInfo) {
                             // Test names must be unique, and each damage occurs twice, so the
                             // kind is appended.
                             return std::string(testInfo.param.damage.name) +
                                    (testInfo.param.kind == Kind::Preferences ? "_Preferences"
                                                                          : "_Records");
                         });

TEST(DamageRecovery, CompanionFilesGoWithTheDamagedFile) {
    TempFolder folder;
    const auto file = folder / "preferences.db";
    WriteFile(file, "main");
    // Each companion holds its own suffix as content, so a mix-up between them during the move
    // would show in the comparison below.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        WriteFile(file.string() + suffix, suffix);
    std::string error;
    const auto moved = engine::persistence::MoveDamagedFile(file, error);
    ASSERT_FALSE(moved.empty()) << error;
    EXPECT_EQ(ReadFile(moved), "main");
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        EXPECT_FALSE(std::filesystem::exists(file.string() + suffix)) << suffix;
        EXPECT_EQ(ReadFile(moved.string() + suffix), suffix);
    }
}

TEST(DamageRecovery, FreshDatabaseDoesNotInheritAStaleWal) {
    TempFolder folder;
    const auto file = folder / "preferences.db";
    WriteFile(file, Garbage(5000));
    // A log left beside a newly created database would belong to other content, so it has to leave
    // together with the damaged file.
    WriteFile(file.string() + "-wal", Garbage(9000));
    LogCapture log;
    auto opened = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(opened.store);
    EXPECT_FALSE(opened.damagedMovedTo.empty());
    // Writing first makes the new store use its own log before that file is examined.
    opened.store->SetInt("Money", 1);
    EXPECT_TRUE(ReadFile(file.string() + "-wal").find(Garbage(9000).substr(0, 64)) ==
                std::string::npos);
    RawDb raw(file);
    EXPECT_EQ(raw.Scalar("PRAGMA integrity_check"), "ok");
}

// SQLite treats a file of zero length as an empty database, so nothing is moved and nothing is
// logged.
TEST(DamageRecovery, EmptyFileIsANewDatabaseNotADamagedOne) {
    TempFolder folder;
    const auto file = folder / "preferences.db";
    WriteFile(file, "");
    LogCapture log;
    auto opened = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(opened.store);
    EXPECT_TRUE(opened.damagedMovedTo.empty());
    EXPECT_TRUE(log.Lines().empty());
}

TEST(DamageRecovery, GoodDatabaseKeepsItsValues) {
    TempFolder folder;
    const auto file = folder / "preferences.db";
    MakeFullDatabase(file);
    LogCapture log;
    auto opened = SqlitePreferenceStore::Open(file);
    ASSERT_TRUE(opened.store);
    EXPECT_TRUE(opened.damagedMovedTo.empty());
    EXPECT_TRUE(opened.store->HasKey("key400"));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(DamageRecovery, UnopenablePathIsAnErrorAndNothingIsMoved) {
    TempFolder folder;
    const auto inTheWay = folder / "a-file";
    WriteFile(inTheWay, "not a folder");
    // Two ways to fail without damage: a parent that is a file, and a database path that is a
    // folder. Both must survive untouched, and each adds one log line, which makes the two counted
    // at the end.
    const auto directoryAsFile = folder / "preferences.db";
    std::filesystem::create_directory(directoryAsFile);

    LogCapture log;
    for (const auto& file : {inTheWay / "preferences.db", directoryAsFile}) {
        auto opened = SqlitePreferenceStore::Open(file);
        EXPECT_FALSE(opened.store);
        EXPECT_TRUE(opened.damagedMovedTo.empty());
        EXPECT_NE(opened.error.find("cannot be opened"), std::string::npos) << opened.error;
    }
    EXPECT_EQ(ReadFile(inTheWay), "not a folder");
    EXPECT_TRUE(std::filesystem::is_directory(directoryAsFile));
    EXPECT_EQ(log.Lines().size(), 2u);
}

TEST(DamagedCopyName, IsDatedAndNumberedWithinOneSecond) {
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, so 11 is December.
    local.tm_year = 2026 - 1900;
    local.tm_mon = 11;
    local.tm_mday = 23;
    local.tm_hour = 7;
    local.tm_min = 53;
    local.tm_sec = 50;
    // -1 lets mktime work out daylight saving. The time is built from local fields, so the
    // expected name holds in any time zone.
    local.tm_isdst = -1;
    const std::time_t when = std::mktime(&local);
    const std::filesystem::path file = "/p/preferences.db";
    EXPECT_EQ(DamagedCopyName(file, when), "/p/preferences-damaged-20261223-075350.db");
    EXPECT_EQ(DamagedCopyName(file, when, 2), "/p/preferences-damaged-20261223-075350-2.db");
}

TEST(DamageRecovery, SecondDamageInTheSameSecondDoesNotOverwriteTheFirst) {
    TempFolder folder;
    const auto file = folder / "records.db";
    std::set<std::filesystem::path> moved;
    LogCapture log;
    for (int i = 0; i < 3; ++i) {
        // The sizes 1000, 1001 and 1002 make three different damaged files. The set keeps only
        // distinct paths, so a reused name would leave fewer than three entries.
        WriteFile(file, Garbage(1000 + static_cast<std::size_t>(i)));
        auto opened = SqliteRecordStore::Open(file);
        ASSERT_TRUE(opened.store);
        moved.insert(opened.damagedMovedTo);
    }
    EXPECT_EQ(moved.size(), 3u);
    for (const auto& m : moved) EXPECT_TRUE(std::filesystem::exists(m));
}

}  // namespace
