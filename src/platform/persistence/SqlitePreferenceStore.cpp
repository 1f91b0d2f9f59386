/*
 * Keeps settings as key and value rows in one SQLite table, with the type of each value stored
 * beside it by SQLite itself. Open passes the schema and the statement texts to Database::Open,
 * which prepares them once; later calls pick one by its Sql index. The typed getters go through
 * Read and the single-key changes through Write, and a failed statement ends in a log line, with
 * getters returning the default. WriteTogether puts a callback's writes into one transaction and
 * uses togetherDepth_ to let nested calls join it.
 */
#include "platform/persistence/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <array>
#include <limits>

#include "platform/persistence/StoreLog.h"

namespace engine::persistence {

namespace {

// `value` has no declared type, so SQLite keeps each value's own storage class.
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// These values index kStatements and the prepared list made from it, so both must keep the same
// order; kSqlCount stays last because it sizes the array.
enum Sql : std::size_t { kGet, kUpsert, kHas, kDelete, kDeleteAll, kSqlCount };
constexpr std::array<std::string_view, kSqlCount> kStatements = {
    "SELECT value FROM prefs WHERE key = ?1",
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
};

void LogFailure(const Database& db, const char* action, std::string_view key) {
    LogStoreLine(std::string(db.Kind()) + " \"" + db.File().string() + "\": " + action + " \"" +
                 std::string(key) + "\" failed (" + db.LastError() + ")");
}

// Looks `key` up and hands its value to `extract` when it has the storage class `type`.
template <class T, class Extract>
T Read(const Database& db, std::string_view key, int type, T defaultValue, Extract extract) {
    StatementRun run(db.At(kGet));
    run.BindText(1, key);
    const int rc = run.Step();
    // A value of another type counts as absent: after SetInt(key, 3) the row holds an INTEGER, so
    // GetFloat returns its default instead of 3.0.
    if (rc == SQLITE_ROW && run.ColumnType(0) == type) return extract(run, std::move(defaultValue));
    // SQLITE_DONE just means there is no such key, which is normal and not logged.
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure(db, "reading", key);
    return defaultValue;
}

// Runs the write statement `which` for `key`; `bindValue` binds parameter 2, if it has one.
template <class BindValue>
void Write(const Database& db, std::size_t which, std::string_view key, const char* action,
           BindValue bindValue) {
    // The key is bound without a copy, which works because `run` ends before the caller's view
    // does. Failures are logged while `run` is still alive, before its reset makes further SQLite
    // calls.
    StatementRun run(db.At(which));
    run.BindText(1, key);
    bindValue(run);
    if (run.Step() != SQLITE_DONE) LogFailure(db, action, key);
}

}  // namespace

SqlitePreferenceStore::Opened SqlitePreferenceStore::Open(const std::filesystem::path& file,
                                                          const StoreOptions& options) {
    auto opened = Database::Open(file, "preference store", kSchema, kStatements, options);
    Opened result;
    result.damagedMovedTo = std::move(opened.damagedMovedTo);
    result.error = std::move(opened.error);
    if (opened.database)
        result.store.reset(new SqlitePreferenceStore(std::move(opened.database)));
    return result;
}

int SqlitePreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    return Read(*db_, key, SQLITE_INTEGER, defaultValue, [](const StatementRun& run, int fallback) {
        const std::int64_t value = run.ColumnInt64(0);
        // SQLite integers have 64 bits, so a stored 3000000000 does not fit a 32-bit int and gives
        // the default rather than a wrapped number.
        const bool fits = value >= std::numeric_limits<int>::min() &&
                          value <= std::numeric_limits<int>::max();
        return fits ? static_cast<int>(value) : fallback;
    });
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    return Read(*db_, key, SQLITE_FLOAT, defaultValue, [](const StatementRun& run, float) {
        // SetFloat widened the float to a double, which is exact, so narrowing it again gives back
        // the same number.
        return static_cast<float>(run.ColumnDouble(0));
    });
}

std::string SqlitePreferenceStore::GetString(std::string_view key,
                                             std::string_view defaultValue) const {
    return Read(*db_, key, SQLITE_TEXT, std::string(defaultValue),
                [](const StatementRun& run, std::string) { return run.ColumnText(0); });
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value) {
    Write(*db_, kUpsert, key, "writing", [value](StatementRun& run) { run.BindInt64(2, value); });
}

void SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
    Write(*db_, kUpsert, key, "writing", [value](StatementRun& run) { run.BindDouble(2, value); });
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    Write(*db_, kUpsert, key, "writing", [value](StatementRun& run) { run.BindText(2, value); });
}

// Tests for the row alone, whatever its type, so it can be true where a getter of another type
// returns its default. A failed lookup is logged and reads as false.
bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    StatementRun run(db_->At(kHas));
    run.BindText(1, key);
    const int rc = run.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure(*db_, "looking up", key);
    return rc == SQLITE_ROW;
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    Write(*db_, kDelete, key, "deleting", [](StatementRun&) {});
}

void SqlitePreferenceStore::DeleteAll() {
    // Does not use Write, because this statement has no key parameter to bind.
    StatementRun run(db_->At(kDeleteAll));
    if (run.Step() != SQLITE_DONE) LogFailure(*db_, "deleting", "every key");
}

void SqlitePreferenceStore::WriteTogether(const std::function<void()>& writes) {
    // SQLite refuses a BEGIN inside an open transaction, so an inner group just runs and is
    // committed or rolled back with the outermost one.
    if (togetherDepth_ > 0) {
        writes();
        return;
    }
    // IMMEDIATE takes the write lock now, so no write inside can fail for want of it.
    if (db_->Execute("BEGIN IMMEDIATE") != SQLITE_OK) {
        LogFailure(*db_, "starting a group of writes before", "its first key");
        // Without the transaction the writes still run, each committing on its own, so the
        // settings are kept but no longer as one unit.
        writes();
        return;
    }
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    };
    // Lives outside the block because the guard refers to it while being destroyed. It stays false
    // if `writes` throws, which makes the guard roll back.
    bool done = false;
    {
        Depth depth(togetherDepth_);
        // Declared after `depth`, so it is destroyed first: the transaction has ended before the
        // depth falls back to 0 and a new group may begin.
        struct RollBackUnlessDone {
            Database& db;
            bool& done;
            ~RollBackUnlessDone() {
                if (!done) db.Execute("ROLLBACK");
            }
        } guard{*db_, done};
        writes();
        // A COMMIT can fail and leave the transaction open, for example when the database is busy,
        // so that case is rolled back by the guard too.
        done = db_->Execute("COMMIT") == SQLITE_OK;
        if (!done) LogFailure(*db_, "committing a group of writes after", "its last key");
    }
}

}  // namespace engine::persistence
