// The preference store on SQLite: typed entries, absent keys, deletion, and what survives a
// reopen.
#include <cmath>
#include <limits>
#include <variant>

#include "StoreTestSupport.h"
#include "platform/persistence/SqlitePreferenceStore.h"

using engine::persistence::SqlitePreferenceStore;
using store_test::RawDb;
using store_test::TempFolder;

namespace {

// Gives each test an open store in a folder of its own. Members are initialised in the order
// declared, so folder_ must come before file_, and file_ before store_, whose initialiser calls
// Open. Destruction runs the other way, which closes the database before its folder is removed.
class PreferenceStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SqlitePreferenceStore> Open() {
        auto opened = SqlitePreferenceStore::Open(file_);
        EXPECT_TRUE(opened.store) << opened.error;
        // Opening must never pass through damage recovery here; otherwise a reopen could quietly
        // start on an empty store.
        EXPECT_TRUE(opened.damagedMovedTo.empty());
        return std::move(opened.store);
    }
    void Reopen() {
        // The old store is closed first. Assigning alone would open the second connection while
        // the first was still alive.
        store_.reset();
        store_ = Open();
    }

    TempFolder folder_;
    std::filesystem::path file_ = folder_ / "preferences.db";
    std::unique_ptr<SqlitePreferenceStore> store_ = Open();
};

using Value = std::variant<int, float, std::string>;
struct TypedCase {
    const char* key;
    Value value;
};

void Write(SqlitePreferenceStore& store, const TypedCase& c) {
    // Exactly one of the three get_if calls gives a pointer, so the type held by the variant picks
    // the setter.
    if (auto* i = std::get_if<int>(&c.value)) store.SetInt(c.key, *i);
    if (auto* f = std::get_if<float>(&c.value)) store.SetFloat(c.key, *f);
    if (auto* s = std::get_if<std::string>(&c.value)) store.SetString(c.key, *s);
}

void ExpectStored(const SqlitePreferenceStore& store, const TypedCase& c) {
    SCOPED_TRACE(c.key);
    if (auto* i = std::get_if<int>(&c.value)) {
        // The default differs from the values in the table, so a missing key cannot pass as a
        // stored one. The other two branches do the same with 12345.0f and "?".
        EXPECT_EQ(store.GetInt(c.key, 12345), *i);
    }
    if (auto* f = std::get_if<float>(&c.value)) {
        // Bit-exact: a float goes through SQLite's double and back unchanged, -0 included.
        const float read = store.GetFloat(c.key, 12345.0f);
        // -0.0f == 0.0f is true, so the comparison below would not notice a lost sign.
        EXPECT_EQ(std::signbit(read), std::signbit(*f));
        EXPECT_EQ(read, *f);
    }
    if (auto* s = std::get_if<std::string>(&c.value)) {
        EXPECT_EQ(store.GetString(c.key, "?"), *s);
    }
}

const std::vector<TypedCase>& TypedCases() {
    static const std::vector<TypedCase> cases = {
        {"Money", 0},
        {"GDPRStatus", -1},
        {"IntMax", std::numeric_limits<int>::max()},
        {"IntMin", std::numeric_limits<int>::min()},
        {"SoundVolume", 1.0f},
        {"Tenth", 0.1f},
        {"NegativeZero", -0.0f},
        {"Infinity", std::numeric_limits<float>::infinity()},
        {"Denormal", std::numeric_limits<float>::denorm_min()},
        {"CountryUserName", std::string("Player0753")},
        {"Empty", std::string()},
        {"Chinese", std::string("玩家名字")},
        {"EmbeddedNul", std::string("a\0b", 3)},
        {"Quote'Key\"", std::string("'; DROP TABLE prefs; --")},
        {"Long", std::string(200000, 'x')},
    };
    return cases;
}

TEST_F(PreferenceStoreTest, TypedValuesReadBackExactlyAfterReopen) {
    // All entries are written before the first is read, so a key that overwrote another would
    // show. The first pass reads the live store, the pass after Reopen what reached the file.
    for (const auto& c : TypedCases()) Write(*store_, c);
    for (const auto& c : TypedCases()) ExpectStored(*store_, c);
    Reopen();
    for (const auto& c : TypedCases()) ExpectStored(*store_, c);
}

TEST_F(PreferenceStoreTest, AbsentKeyGivesEachDefaultAndIsNotWritten) {
    EXPECT_EQ(store_->GetInt("Level", 1), 1);
    EXPECT_EQ(store_->GetFloat("SoundVolume", 0.5f), 0.5f);
    EXPECT_EQ(store_->GetString("CountryUserName", "Player"), "Player");
    EXPECT_FALSE(store_->HasKey("Level"));
}

// A getter goes by the stored type and does not convert: the text "7" is not parsed, and the float
// 1.0 is not read as the int 1.
TEST_F(PreferenceStoreTest, KeyOfAnotherTypeReadsAsAbsent) {
    store_->SetInt("Int", 7);
    store_->SetFloat("Float", 1.0f);  // integral, yet still a float
    store_->SetString("Text", "7");
    EXPECT_EQ(store_->GetFloat("Int", -1.0f), -1.0f);
    EXPECT_EQ(store_->GetString("Int", "none"), "none");
    EXPECT_EQ(store_->GetInt("Float", -1), -1);
    EXPECT_EQ(store_->GetInt("Text", -1), -1);
    EXPECT_EQ(store_->GetFloat("Text", -1.0f), -1.0f);
}

TEST_F(PreferenceStoreTest, WritingAnotherTypeReplacesTheEntry) {
    store_->SetInt("Key", 3);
    store_->SetString("Key", "three");
    EXPECT_EQ(store_->GetInt("Key", -1), -1);
    EXPECT_EQ(store_->GetString("Key", ""), "three");
    RawDb raw(file_);
    // One row shows that the second write replaced the first and did not add an entry beside it.
    EXPECT_EQ(raw.Scalar("SELECT count(*) FROM prefs"), "1");
}

TEST_F(PreferenceStoreTest, KeysAreExactAndCaseSensitive) {
    store_->SetInt("Money", 5);
    EXPECT_FALSE(store_->HasKey("money"));
    EXPECT_FALSE(store_->HasKey("Money "));
    // Under LIKE matching, this pattern would find "Money".
    EXPECT_FALSE(store_->HasKey("Mon%"));
    store_->SetInt("", 9);  // the empty key is a key like any other
    EXPECT_EQ(store_->GetInt("", 0), 9);
    // A default string_view has a null data pointer, which SQLite would bind as NULL and not as
    // "". It has to reach the same entry as the empty key above.
    EXPECT_EQ(store_->GetInt(std::string_view(), 0), 9);
}

TEST_F(PreferenceStoreTest, HostileKeysStayData) {
    const std::string hostile = "x'); DELETE FROM prefs; --";
    store_->SetInt("Money", 100);
    store_->SetInt(hostile, 1);
    // Pasted into the SQL text, this would turn the condition true for every row and empty the
    // table.
    store_->DeleteKey("' OR '1'='1");
    EXPECT_EQ(store_->GetInt("Money", 0), 100);
    EXPECT_EQ(store_->GetInt(hostile, 0), 1);
}

TEST_F(PreferenceStoreTest, DeleteKeyRemovesOnlyThatKeyAndDeleteAllRemovesEvery) {
    store_->SetInt("Money", 10);
    store_->SetInt("Coin", 20);
    store_->DeleteKey("Money");
    store_->DeleteKey("NeverWritten");
    EXPECT_FALSE(store_->HasKey("Money"));
    EXPECT_EQ(store_->GetInt("Coin", 0), 20);
    store_->DeleteAll();
    EXPECT_FALSE(store_->HasKey("Coin"));
    // Reopening shows that the deletion reached the file and not just the open store.
    Reopen();
    EXPECT_FALSE(store_->HasKey("Coin"));
    store_->SetInt("Coin", 1);  // the store still works after being emptied
    EXPECT_EQ(store_->GetInt("Coin", 0), 1);
}

// SQLite stores NaN as NULL, so the row exists and HasKey is true, but there is no float to read
// and the default comes back.
TEST_F(PreferenceStoreTest, NanIsKeptAsAKeyWithoutValue) {
    store_->SetFloat("SoundVolume", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE(store_->HasKey("SoundVolume"));
    EXPECT_EQ(store_->GetFloat("SoundVolume", 1.0f), 1.0f);
}

TEST_F(PreferenceStoreTest, IntegerBeyondIntRangeReadsAsAbsent) {
    {
        RawDb raw(file_);
        // SetInt cannot pass such a number, so it is inserted directly. It is 2^40, whose low 32
        // bits are all zero; plain truncation would read 0 and not the default -1.
        ASSERT_EQ(raw.Exec("INSERT INTO prefs VALUES('Huge', 1099511627776)"), SQLITE_OK);
    }
    EXPECT_EQ(store_->GetInt("Huge", -1), -1);
}

TEST_F(PreferenceStoreTest, FileIsInWalModeWithEveryWriteCommitted) {
    store_->SetInt("Money", 42);
    // Another connection sees the write at once: nothing waits in an open transaction.
    RawDb raw(file_);
    EXPECT_EQ(raw.Scalar("PRAGMA journal_mode"), "wal");
    EXPECT_EQ(raw.Scalar("SELECT value FROM prefs WHERE key = 'Money'"), "42");
}

}  // namespace
