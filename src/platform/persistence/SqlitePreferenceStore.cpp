/*
 * Keeps int, float and string preferences as rows of one SQLite table, with a queue of writes in
 * front of it. Setters and deletes do not touch the database here: they hand a StoreWrite to
 * `queue_`. Getters ask the queue for its latest write of the key first and query the table when
 * it has none, so a write still waiting there is already visible to readers. A missing key, a
 * value of another type or a failed read gives the caller's default.
 */
#include "platform/persistence/SqlitePreferenceStore.h"

#include <sqlite3.h>

#include <array>
#include <limits>
#include <variant>

#include "platform/persistence/StoreLog.h"

namespace engine::persistence {

namespace {

// `value` has no declared type, so SQLite keeps each value's own storage class.
constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";

// These values index kStatements and, through Database::At, the prepared statements, so both lists
// must keep the same order. Each statement must also prepare against kSchema: one that does not
// makes Database::Open treat the player's file as damaged and move it aside.
enum Sql : std::size_t { kGet, kUpsert, kHas, kDelete, kDeleteAll, kSqlCount };
constexpr std::array<std::string_view, kSqlCount> kStatements = {
    "SELECT value FROM prefs WHERE key = ?1",
    "INSERT INTO prefs(key, value) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET value = excluded.value",
    "SELECT 1 FROM prefs WHERE key = ?1",
    "DELETE FROM prefs WHERE key = ?1",
    "DELETE FROM prefs",
};

// LastError() describes the connection's latest call, so log before making another one on it.
void LogFailure(const Database& db, const char* action, std::string_view key) {
    LogStoreLine(std::string(db.Kind()) + " \"" + db.File().string() + "\": " + action + " \"" +
                 std::string(key) + "\" failed (" + db.LastError() + ")");
}

// Looks `key` up and hands its value to `extract` when it has the storage class `type`.
template <class T, class Extract>
T Read(const Database& db, std::string_view key, int type, T defaultValue, Extract extract) {
    // Types are not converted: a key written by SetInt holds SQLITE_INTEGER, so GetFloat on it
    // returns the default. Absent keys and type mismatches are silent; SQLite errors are logged.
    StatementRun run(db.At(kGet));
    run.BindText(1, key);
    const int rc = run.Step();
    if (rc == SQLITE_ROW && run.ColumnType(0) == type) return extract(run, std::move(defaultValue));
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure(db, "reading", key);
    return defaultValue;
}

// A kept write of `key` answers for the store: its value when it holds a `V`, else the default.
template <class V, class T>
T FromKept(const PendingWrite& kept, T defaultValue) {
    // The statement is tested as well as the type because a kept delete also carries a value, an
    // empty one, which must not be taken for a stored preference.
    const V* value = std::get_if<V>(&kept.value);
    if (kept.clearsAll || kept.statement != kUpsert || !value) return defaultValue;
    return static_cast<T>(*value);
}

StoreWrite Upsert(std::string_view key, decltype(StoreWrite::value) value) { return StoreWrite{kUpsert, key, value, false}; }

}  // namespace

SqlitePreferenceStore::Opened SqlitePreferenceStore::Open(const std::filesystem::path& file,
                                                          const StoreOptions& options) {
    auto opened = Database::Open(file, "preference store", kSchema, kStatements, options);
    Opened result;
    result.damagedMovedTo = std::move(opened.damagedMovedTo);
    result.error = std::move(opened.error);
    // A store can come back together with a set `damagedMovedTo`: the old file was moved aside and
    // a fresh one opened. The queue gets the full busyTimeout, while TryOpen leaves the connection
    // on the shorter of that and writeWait.
    if (opened.database)
        result.store.reset(new SqlitePreferenceStore(std::move(opened.database), options.busyTimeout));
    return result;
}

// `queue_` is built from `*db_`, so `db_` has to be declared before it in the class.
SqlitePreferenceStore::SqlitePreferenceStore(std::unique_ptr<Database> db, std::chrono::milliseconds closingWait)
    : db_(std::move(db)), queue_(*db_, closingWait) {}

int SqlitePreferenceStore::GetInt(std::string_view key, int defaultValue) const {
    if (const PendingWrite* kept = queue_.Latest(key)) {
        const auto* value = std::get_if<std::int64_t>(&kept->value);
        // Checked before FromKept narrows to int: a kept 3000000000 exceeds 2147483647 and gives
        // the default instead of a wrapped number. The table path below applies the same range.
        const bool fits = value && *value >= std::numeric_limits<int>::min() && *value <= std::numeric_limits<int>::max();
        return fits ? FromKept<std::int64_t>(*kept, defaultValue) : defaultValue;
    }
    return Read(*db_, key, SQLITE_INTEGER, defaultValue, [](const StatementRun& run, int fallback) {
        const std::int64_t value = run.ColumnInt64(0);
        const bool fits = value >= std::numeric_limits<int>::min() &&
                          value <= std::numeric_limits<int>::max();
        return fits ? static_cast<int>(value) : fallback;
    });
}

float SqlitePreferenceStore::GetFloat(std::string_view key, float defaultValue) const {
    if (const PendingWrite* kept = queue_.Latest(key)) return FromKept<double>(*kept, defaultValue);
    return Read(*db_, key, SQLITE_FLOAT, defaultValue, [](const StatementRun& run, float) {
        return static_cast<float>(run.ColumnDouble(0));
    });
}

std::string SqlitePreferenceStore::GetString(std::string_view key,
                                             std::string_view defaultValue) const {
    if (const PendingWrite* kept = queue_.Latest(key)) return FromKept<std::string>(*kept, std::string(defaultValue));
    return Read(*db_, key, SQLITE_TEXT, std::string(defaultValue),
                [](const StatementRun& run, std::string) { return run.ColumnText(0); });
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value) {
    queue_.Write(Upsert(key, std::int64_t{value}));
}

void SqlitePreferenceStore::SetFloat(std::string_view key, float value) {
    // Widening to double is exact, so the cast back in GetFloat restores the same float.
    queue_.Write(Upsert(key, double{value}));
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value) {
    queue_.Write(Upsert(key, value));
}

bool SqlitePreferenceStore::HasKey(std::string_view key) const {
    // The newest kept write decides alone: an upsert means present, a delete or a clear means
    // absent, whatever the table still holds.
    if (const PendingWrite* kept = queue_.Latest(key)) return !kept->clearsAll && kept->statement == kUpsert;
    StatementRun run(db_->At(kHas));
    run.BindText(1, key);
    const int rc = run.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure(*db_, "looking up", key);
    // A failed lookup reads as absent, after its log line.
    return rc == SQLITE_ROW;
}

void SqlitePreferenceStore::DeleteKey(std::string_view key) {
    queue_.Write(StoreWrite{kDelete, key, {}, false});
}

void SqlitePreferenceStore::DeleteAll() { queue_.Write(StoreWrite{kDeleteAll, {}, {}, true}); }

bool SqlitePreferenceStore::WriteTogether(const std::function<void()>& writes) { return queue_.Together(writes); }

void SqlitePreferenceStore::RetryKeptWrites() { queue_.Retry(); }

}  // namespace engine::persistence
