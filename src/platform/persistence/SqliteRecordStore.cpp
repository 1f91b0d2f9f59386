/*
 * Keeps JSON documents as rows of one SQLite table and checks that each is well-formed both before
 * it is saved and when it is loaded. Writes go through queue_, and reads ask the queue first and
 * the database second, so a write still waiting to be stored is already visible. A stored row that
 * fails the check is moved to a second table in a transaction run directly on db_, and the caller
 * gets its default.
 */
#include "platform/persistence/SqliteRecordStore.h"

#include <sqlite3.h>

#include <array>
#include <variant>
#include <nlohmann/json.hpp>

#include "platform/persistence/StoreLog.h"

namespace engine::persistence {

namespace {

constexpr std::string_view kSchema =
    "CREATE TABLE IF NOT EXISTS records(key TEXT PRIMARY KEY NOT NULL, json TEXT NOT NULL) "
    "WITHOUT ROWID;"
    "CREATE TABLE IF NOT EXISTS damaged_records(id INTEGER PRIMARY KEY, key TEXT NOT NULL, "
    "json BLOB, found_at TEXT NOT NULL)";

// The values index kStatements and are what StoreWrite::statement and Database::At receive, so a
// new entry must go at the same position in both lists, before kSqlCount.
enum Sql : std::size_t {
    kLoad, kUpsert, kHas, kDelete, kDeleteAll, kDeleteAllDamaged, kCopyToDamaged, kSqlCount
};
// ?1 is the key and ?2 the document, the numbering WriteQueue binds by. The two DELETEs without a
// key take no parameters and must be queued with clearsAll set.
constexpr std::array<std::string_view, kSqlCount> kStatements = {
    "SELECT json FROM records WHERE key = ?1",
    "INSERT INTO records(key, json) VALUES(?1, ?2) "
    "ON CONFLICT(key) DO UPDATE SET json = excluded.json",
    "SELECT 1 FROM records WHERE key = ?1",
    "DELETE FROM records WHERE key = ?1",
    "DELETE FROM records",
    "DELETE FROM damaged_records",
    "INSERT INTO damaged_records(key, json, found_at) "
    "SELECT key, json, datetime('now', 'localtime') FROM records WHERE key = ?1",
};

// Why `text` is not a JSON document, in nlohmann's words without its exception id.
std::string ParseError(std::string_view text) {
    // Parses again purely to get the exception's text, as accept() gives only yes or no; callers
    // come here after a text was rejected.
    try {
        [[maybe_unused]] const auto document = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        std::string_view message = e.what();
        if (auto end = message.find("] "); message.starts_with("[json.") && end != message.npos)
            message.remove_prefix(end + 2);
        return std::string(message);
    }
    return "parses";
}

// Any JSON value passes, a bare number as well as an object; an empty text does not.
bool IsJsonDocument(std::string_view text) { return nlohmann::json::accept(text); }

std::string Describe(const Database& db, std::string_view key) {
    return std::string(db.Kind()) + " \"" + db.File().string() + "\": record \"" +
           std::string(key) + "\"";
}

// For statements that return no rows. True means the statement ran to its end, even if no row had
// the key.
bool Run(const Database& db, std::size_t which, std::string_view key) {
    StatementRun run(db.At(which));
    run.BindText(1, key);
    return run.Step() == SQLITE_DONE;
}


}  // namespace

SqliteRecordStore::Opened SqliteRecordStore::Open(const std::filesystem::path& file,
                                                  const StoreOptions& options) {
    auto opened = Database::Open(file, "record store", kSchema, kStatements, options);
    Opened result;
    result.damagedMovedTo = std::move(opened.damagedMovedTo);
    result.error = std::move(opened.error);
    // The constructor is private, so make_unique could not reach it. busyTimeout becomes the wait
    // for the queue's last try at closing.
    if (opened.database)
        result.store.reset(new SqliteRecordStore(std::move(opened.database), options.busyTimeout));
    return result;
}

void SqliteRecordStore::Save(std::string_view key, std::string_view json) {
    if (!IsJsonDocument(json)) {
        LogStoreLine(Describe(*db_, key) + ": refused to save a text that is not JSON (" +
                     ParseError(json) + ")");
        return;
    }
    queue_.Write(StoreWrite{kUpsert, key, json, false});
}

std::string SqliteRecordStore::Load(std::string_view key, std::string_view defaultJson) const {
    // The newest kept write decides, without asking the database. A kept delete holds no string,
    // so it yields the default just as a kept removal of every key does.
    if (const PendingWrite* kept = queue_.Latest(key)) {
        const auto* json = std::get_if<std::string>(&kept->value);
        return !kept->clearsAll && json ? *json : std::string(defaultJson);
    }
    std::string damage;
    {
        // The block ends this statement before MoveDamagedRecord opens a transaction and deletes
        // the row it was reading.
        StatementRun run(db_->At(kLoad));
        run.BindText(1, key);
        const int rc = run.Step();
        if (rc == SQLITE_DONE) return std::string(defaultJson);
        if (rc != SQLITE_ROW) {
            LogStoreLine(Describe(*db_, key) + ": loading failed (" + db_->LastError() + ")");
            return std::string(defaultJson);
        }
        // The column's TEXT affinity turns numbers into text but leaves a BLOB as it is, so a row
        // can still hold something other than text.
        if (run.ColumnType(0) != SQLITE_TEXT) {
            damage = "it is not text";
        } else {
            std::string text = run.ColumnText(0);
            if (IsJsonDocument(text)) return text;
            damage = ParseError(text);
        }
    }
    MoveDamagedRecord(key, damage);
    return std::string(defaultJson);
}

void SqliteRecordStore::MoveDamagedRecord(std::string_view key, const std::string& reason) const {
    const std::string what = Describe(*db_, key) + " was damaged (" + reason + ")";
    // Both steps or neither: a record copied but not deleted would be reported on every load.
    if (db_->Execute("BEGIN IMMEDIATE") != SQLITE_OK) {
        LogStoreLine(what + "; loaded the default (moving it aside failed: " + db_->LastError() +
                     ")");
        return;
    }
    // The && order matters: the row is deleted only after its copy succeeded, and COMMIT runs only
    // after both.
    if (Run(*db_, kCopyToDamaged, key) && Run(*db_, kDelete, key) &&
        db_->Execute("COMMIT") == SQLITE_OK) {
        LogStoreLine(what + "; moved it to table damaged_records (row " +
                     std::to_string(db_->LastInsertRowId()) + ") and loaded the default");
        return;
    }
    // Read before ROLLBACK, which would replace the connection's last error.
    const std::string error = db_->LastError();
    db_->Execute("ROLLBACK");
    LogStoreLine(what + "; loaded the default (moving it aside failed: " + error + ")");
}

// Does not parse the document, so a damaged record counts as present until Load moves it aside.
bool SqliteRecordStore::HasKey(std::string_view key) const {
    if (const PendingWrite* kept = queue_.Latest(key)) return !kept->clearsAll && kept->statement == kUpsert;
    StatementRun run(db_->At(kHas));
    run.BindText(1, key);
    const int rc = run.Step();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        LogStoreLine(Describe(*db_, key) + ": looking up failed (" + db_->LastError() + ")");
    return rc == SQLITE_ROW;
}

void SqliteRecordStore::DeleteKey(std::string_view key) {
    queue_.Write(StoreWrite{kDelete, key, {}, false});
}

void SqliteRecordStore::DeleteAll() {
    // Grouped so that both tables are emptied in one transaction, or kept together behind a lock.
    queue_.Together([this] {
        queue_.Write(StoreWrite{kDeleteAll, {}, {}, true});
        queue_.Write(StoreWrite{kDeleteAllDamaged, {}, {}, true});
    });
}

void SqliteRecordStore::RetryKeptWrites() { queue_.Retry(); }

// queue_ refers to *db_, which works because db_ is declared, and so initialised, first.
SqliteRecordStore::SqliteRecordStore(std::unique_ptr<Database> db, std::chrono::milliseconds closingWait)
    : db_(std::move(db)), queue_(*db_, closingWait) {}

}  // namespace engine::persistence
