// The record store on SQLite: records come back byte for byte, a text that is not JSON is
// refused, and a stored record that no longer parses loads as the default, once reported.
#include "StoreTestSupport.h"
#include "platform/persistence/SqliteRecordStore.h"

using engine::persistence::SqliteRecordStore;
using store_test::LogCapture;
using store_test::RawDb;
using store_test::TempFolder;

namespace {

// The odd spacing, the line breaks, the non-ASCII name and the number `1.50e2` are there on
// purpose: a store that parsed the text and wrote it out again would change at least one of them,
// for example by turning the number into 150.
constexpr const char* kSkinStore =
    "{\n  \"skins\": [ {\"id\": 3, \"name\": \"紅帽\", \"owned\": true},\n"
    "              {\"id\": 4, \"price\": 1.50e2, \"owned\": false} ]\n}";

// Gives each test a store on a database file in a temporary folder of its own, with ways to reopen
// it and to spoil a stored record.
class RecordStoreTest : public ::testing::Test {
protected:
    std::unique_ptr<SqliteRecordStore> Open() {
        auto opened = SqliteRecordStore::Open(file_);
        // A failed open is reported here but does not stop the test, and the caller then gets a
        // null pointer.
        EXPECT_TRUE(opened.store) << opened.error;
        return std::move(opened.store);
    }
    void Reopen() {
        // The old store must go first. `store_ = Open()` alone would open the new connection while
        // the old one was still alive, and the test would not show what a restart reads.
        store_.reset();
        store_ = Open();
    }
    // Overwrites the stored text of `key` behind the store's back.
    void Damage(const std::string& key, const std::string& sqlValue) {
        // `sqlValue` is put into the statement as an SQL expression, not as quoted text, so a case
        // can supply a blob or a CAST. An UPDATE that matches no row also returns SQLITE_OK, so
        // the record must have been saved before.
        RawDb raw(file_);
        ASSERT_EQ(raw.Exec("UPDATE records SET json = " + sqlValue + " WHERE key = '" + key + "'"),
                  SQLITE_OK);
    }

    // The order of these three members matters: the path is built from the folder and the store
    // from the path. Destruction runs backwards, so the store closes its file before the folder
    // goes.
    TempFolder folder_;
    std::filesystem::path file_ = folder_ / "records.db";
    std::unique_ptr<SqliteRecordStore> store_ = Open();
};

TEST_F(RecordStoreTest, RecordComesBackByteForByteAfterReopen) {
    store_->Save("SkinStore", kSkinStore);
    store_->Save("ModelSkin", "{}");
    EXPECT_EQ(store_->Load("SkinStore", "null"), kSkinStore);
    Reopen();
    EXPECT_EQ(store_->Load("SkinStore", "null"), kSkinStore);
    EXPECT_EQ(store_->Load("ModelSkin", "null"), "{}");
}

TEST_F(RecordStoreTest, AbsentRecordLoadsTheDefault) {
    EXPECT_FALSE(store_->HasKey("achievementDic"));
    EXPECT_EQ(store_->Load("achievementDic", "{\"none\":1}"), "{\"none\":1}");
    // Asked again because loading a default must not store it.
    EXPECT_FALSE(store_->HasKey("achievementDic"));
}

TEST_F(RecordStoreTest, SaveReplacesTheRecord) {
    store_->Save("ModelSkin", "[1]");
    store_->Save("ModelSkin", "[2]");
    EXPECT_EQ(store_->Load("ModelSkin", ""), "[2]");
}

TEST_F(RecordStoreTest, DeleteKeyAndDeleteAll) {
    store_->Save("SkinStore", "[1]");
    store_->Save("ModelSkin", "[2]");
    store_->DeleteKey("SkinStore");
    EXPECT_FALSE(store_->HasKey("SkinStore"));
    EXPECT_TRUE(store_->HasKey("ModelSkin"));
    store_->DeleteAll();
    // Reopening shows that the deletion reached the file and not just the open store.
    Reopen();
    EXPECT_FALSE(store_->HasKey("ModelSkin"));
}

TEST_F(RecordStoreTest, TextThatIsNotJsonIsRefusedAndLogged) {
    store_->Save("SkinStore", "[1]");
    LogCapture log;
    // The text breaks off inside an array. The refusal must leave the earlier "[1]" in place, so
    // the check comes before the write.
    store_->Save("SkinStore", "{\"skins\": [");
    EXPECT_EQ(store_->Load("SkinStore", ""), "[1]");
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].find("record \"SkinStore\""), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("not JSON"), std::string::npos) << log.Lines()[0];
}

// `name` becomes the last part of the test's name, so it must be unique and made of letters,
// digits or underscores.
struct DamageCase {
    const char* name;
    const char* sqlValue;  // what the stored text is replaced with
};

class DamagedRecordTest : public RecordStoreTest,
                          public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedRecordTest, LoadsTheDefaultOnceLoggedAndKeepsTheText) {
    store_->Save("SkinStore", kSkinStore);
    store_->Save("ModelSkin", "{\"a\":1}");
    // The second record stays whole, to show that moving one aside does not affect its neighbours.
    Damage("SkinStore", GetParam().sqlValue);

    LogCapture log;
    EXPECT_EQ(store_->Load("SkinStore", "{\"default\":true}"), "{\"default\":true}");
    // Held in a local because `line` refers into it while later loads may log more.
    const auto lines = log.Lines();
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    EXPECT_NE(line.find(file_.string()), std::string::npos) << line;
    EXPECT_NE(line.find("record \"SkinStore\" was damaged"), std::string::npos) << line;
    EXPECT_NE(line.find("moved it to table damaged_records"), std::string::npos) << line;

    // Reported once: the record is gone from its key, kept aside, and the others are intact.
    EXPECT_FALSE(store_->HasKey("SkinStore"));
    // A different default from the first load shows that the record now counts as absent, and the
    // log count below stays at 1.
    EXPECT_EQ(store_->Load("SkinStore", "[]"), "[]");
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(store_->Load("ModelSkin", ""), "{\"a\":1}");
    RawDb raw(file_);
    EXPECT_EQ(raw.Scalar("SELECT count(*) FROM damaged_records WHERE key = 'SkinStore'"), "1");
    // SQLite itself compares the kept value with the damaging expression and answers 1 if they are
    // equal. Text and blobs are never equal in SQLite, so this also checks that the value kept its
    // type.
    EXPECT_EQ(raw.Scalar("SELECT json = " + std::string(GetParam().sqlValue) +
                         " FROM damaged_records"),
              "1");
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedRecordTest,
    ::testing::Values(DamageCase{"Truncated", "'{\"skins\": [ {\"id\": 3, \"na'"},
                      DamageCase{"Empty", "''"},
                      DamageCase{"TrailingGarbage", "'{}}'"},
                      DamageCase{"InvalidUtf8", "CAST(x'5b22ff225d' AS TEXT)"},
                      DamageCase{"Blob", "x'0001ff'"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(RecordStoreTest, DeleteAllAlsoDropsDamagedRecords) {
    store_->Save("SkinStore", "[1]");
    Damage("SkinStore", "'[1'");
    {
        // The load is what moves the damaged record to the other table; without it the count below
        // would be 0 whatever DeleteAll did.
        LogCapture quiet;
        (void)store_->Load("SkinStore", "");
    }
    store_->DeleteAll();
    RawDb raw(file_);
    EXPECT_EQ(raw.Scalar("SELECT count(*) FROM damaged_records"), "0");
}

}  // namespace
