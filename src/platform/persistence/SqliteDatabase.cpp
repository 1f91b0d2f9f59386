#include "platform/persistence/SqliteDatabase.h"

#include <sqlite3.h>

#include <cerrno>
#include <algorithm>
#include <cstring>
#include <limits>

#include "platform/persistence/DamagedFile.h"
#include "platform/persistence/StoreLog.h"

namespace engine::persistence {

// ---- Statement -------------------------------------------------------------------------------

Statement::Statement(sqlite3* db, std::string_view sql) {
    if (sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT,
                           &stmt_, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt_);
        stmt_ = nullptr;
    }
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

Statement::Statement(Statement&& other) noexcept : stmt_(other.stmt_) { other.stmt_ = nullptr; }

// ---- StatementRun ----------------------------------------------------------------------------

StatementRun::~StatementRun() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

void StatementRun::BindText(int index, std::string_view text) {
    // An empty view may have a null data pointer, which SQLite would bind as NULL, not "".
    const char* data = text.data() ? text.data() : "";
    sqlite3_bind_text(stmt_, index, data, static_cast<int>(text.size()), SQLITE_STATIC);
}

void StatementRun::BindInt64(int index, std::int64_t value) { sqlite3_bind_int64(stmt_, index, value); }

void StatementRun::BindDouble(int index, double value) { sqlite3_bind_double(stmt_, index, value); }

int StatementRun::Step() { return sqlite3_step(stmt_); }

int StatementRun::ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }

std::int64_t StatementRun::ColumnInt64(int column) const {
    return sqlite3_column_int64(stmt_, column);
}

double StatementRun::ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }

std::string StatementRun::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int bytes = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(text, static_cast<std::size_t>(bytes)) : std::string();
}

// ---- Database --------------------------------------------------------------------------------

namespace {

bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

// SQLite's multi-line messages (the integrity check's) folded into one log line.
std::string OneLine(std::string text) {
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

// Runs a statement that returns at most one interesting row; returns its first column as text.
int QueryText(sqlite3* db, const char* sql, std::string& firstColumn) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
            firstColumn = text ? text : "";
            rc = SQLITE_OK;
        } else if (rc == SQLITE_DONE) {
            rc = SQLITE_OK;
        }
    }
    sqlite3_finalize(stmt);
    return rc;
}

// A failure in words a player can act on: a full disk says so, where SQLite's own text would
// only be "disk I/O error"; other input/output errors add what the system said.
std::string Reason(sqlite3* db, int rc) {
    const int primary = rc & 0xff;
    const int systemError = db ? sqlite3_system_errno(db) : 0;
    if (primary == SQLITE_FULL || systemError == ENOSPC || systemError == EDQUOT)
        return "the disk is full (no space left for the profile)";
    std::string text = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    if (primary == SQLITE_IOERR && systemError != 0) text += std::string(" (") + std::strerror(systemError) + ")";
    return text;
}

const char* SynchronousPragma(Durability durability) {
    return durability == Durability::PowerLoss ? "PRAGMA synchronous=FULL"
                                               : "PRAGMA synchronous=NORMAL";
}

}  // namespace

struct Database::Attempt {
    std::unique_ptr<Database> database;  // set when the open succeeded
    bool failed = false;
    bool damaged = false;
    std::string reason;

    static Attempt Fail(std::string why, bool isDamage) {
        Attempt a;
        a.failed = true;
        a.damaged = isDamage;
        a.reason = std::move(why);
        return a;
    }
    // A failed SQLite call: damage when its code says the file is not a sound database.
    static Attempt Failed(sqlite3* db, int rc, bool isDamage) { return Fail(Reason(db, rc), isDamage); }
};

Database::Database(std::filesystem::path file, std::string_view kind, sqlite3* db,
                   std::shared_ptr<const ProfileLock> lock)
    : file_(std::move(file)), kind_(kind), db_(db), lock_(std::move(lock)) {}

Database::~Database() {
    statements_.clear();
    // The last connection to close also checkpoints the WAL into the database file.
    sqlite3_close(db_);
}

std::string Database::LastError() const { return sqlite3_errmsg(db_); }

std::string Database::Describe() const { return kind_ + " " + Quoted(file_); }

std::string Database::FailureReason(int rc) const { return Reason(db_, rc); }

void Database::SetBusyTimeout(std::chrono::milliseconds wait) {
    const auto ms = std::min<long long>(wait.count(), std::numeric_limits<int>::max());
    sqlite3_busy_timeout(db_, static_cast<int>(ms));
}

int Database::Execute(const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); }

std::int64_t Database::LastInsertRowId() const { return sqlite3_last_insert_rowid(db_); }

Database::Attempt Database::CheckIntegrity(sqlite3* raw) {
    std::string verdict;
    if (int rc = QueryText(raw, "PRAGMA integrity_check(5)", verdict); rc != SQLITE_OK)
        return Attempt::Failed(raw, rc, IsDamage(rc));
    if (verdict != "ok") return Attempt::Fail("integrity check: " + OneLine(verdict), true);
    return {};
}

// Inside a transaction that is rolled back when the file turns out not to be ours, so that a
// foreign file is moved aside exactly as it was found.
Database::Attempt Database::CreateSchemaAndStatements(
    Database& db, std::string_view schema, std::span<const std::string_view> statementSql) {
    if (int rc = db.Execute("BEGIN IMMEDIATE"); rc != SQLITE_OK)
        return Attempt::Failed(db.db_, rc, IsDamage(rc));
    Attempt result;
    const std::string schemaText(schema);
    if (int rc = db.Execute(schemaText.c_str()); rc != SQLITE_OK) {
        // SQLITE_ERROR here: tables of the game's names but of another shape.
        result = Attempt::Failed(db.db_, rc, IsDamage(rc) || (rc & 0xff) == SQLITE_ERROR);
    }
    db.statements_.reserve(statementSql.size());
    for (std::size_t i = 0; !result.failed && i < statementSql.size(); ++i) {
        db.statements_.emplace_back(db.db_, statementSql[i]);
        if (!db.statements_.back().Valid())
            result = Attempt::Fail("its tables are not the game's (" + db.LastError() + ")", true);
    }
    if (result.failed) {
        db.statements_.clear();
        db.Execute("ROLLBACK");
        return result;
    }
    if (int rc = db.Execute("COMMIT"); rc != SQLITE_OK)
        return Attempt::Failed(db.db_, rc, IsDamage(rc));
    return {};
}

Database::Attempt Database::UseWal(Database& db, Durability durability) {
    std::string mode;
    if (int rc = QueryText(db.db_, "PRAGMA journal_mode=WAL", mode); rc != SQLITE_OK)
        return Attempt::Failed(db.db_, rc, IsDamage(rc));
    if (mode != "wal")
        return Attempt::Fail("cannot switch to WAL mode (journal mode is \"" + mode + "\")", false);
    if (int rc = db.Execute(SynchronousPragma(durability)); rc != SQLITE_OK)
        return Attempt::Failed(db.db_, rc, IsDamage(rc));
    return {};
}

Database::Attempt Database::TryOpen(const std::filesystem::path& file, std::string_view kind,
                                    std::string_view schema,
                                    std::span<const std::string_view> statementSql,
                                    const StoreOptions& options) {
    sqlite3* raw = nullptr;
    const int openRc = sqlite3_open_v2(file.c_str(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // The database object owns the handle from here on, so every early return closes it.
    std::unique_ptr<Database> db(new Database(file, kind, raw, options.profileLock));
    if (openRc != SQLITE_OK) return Attempt::Failed(raw, openRc, IsDamage(openRc));

    // SQLite falls back to reading when the file is write-protected; the game would then lose
    // every write while it plays, so such a file is refused here.
    if (sqlite3_db_readonly(raw, "main") == 1)
        return Attempt::Fail("the file is write-protected: the game could not save to it", false);
    sqlite3_extended_result_codes(raw, 1);
    db->SetBusyTimeout(options.busyTimeout);

    if (Attempt check = CheckIntegrity(raw); check.failed) return check;
    if (Attempt shape = CreateSchemaAndStatements(*db, schema, statementSql); shape.failed)
        return shape;
    if (Attempt mode = UseWal(*db, options.durability); mode.failed) return mode;
    // Opening may wait the whole busy timeout; a write during play waits far less.
    db->SetBusyTimeout(std::min(options.busyTimeout, options.writeWait));
    Attempt ok;
    ok.database = std::move(db);
    return ok;
}

Database::Opened Database::Open(const std::filesystem::path& file, std::string_view kind,
                                std::string_view schema,
                                std::span<const std::string_view> statementSql,
                                const StoreOptions& options) {
    const std::string what = std::string(kind) + " " + Quoted(file);
    Opened result;
    Attempt first = TryOpen(file, kind, schema, statementSql, options);
    if (first.database) {
        result.database = std::move(first.database);
        return result;
    }
    if (!first.damaged) {
        result.error = what + " cannot be opened: " + first.reason;
        LogStoreLine(result.error);
        return result;
    }
    std::string moveError;
    result.damagedMovedTo = MoveDamagedFile(file, moveError);
    if (result.damagedMovedTo.empty()) {
        result.error = what + " is damaged (" + first.reason + ") and " + moveError;
        LogStoreLine(result.error);
        return result;
    }
    LogStoreLine(what + " was damaged (" + first.reason + "); moved it to " +
                 Quoted(result.damagedMovedTo) + " and started on defaults");
    Attempt fresh = TryOpen(file, kind, schema, statementSql, options);
    if (!fresh.database) {
        result.error = what + " cannot be created: " + fresh.reason;
        LogStoreLine(result.error);
        return result;
    }
    result.database = std::move(fresh.database);
    return result;
}

}  // namespace engine::persistence
