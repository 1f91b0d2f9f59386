#pragma once
// The SQLite connection shared by both stores: opening with damage recovery, durability
// settings, and cached statements. SQLite itself stays out of every other header.
//
// Opening, in order: open or create the file; the busy timeout; PRAGMA integrity_check; the
// store's schema and statements; WAL mode and the synchronous level. A file that is not a
// database, fails the check, or holds tables the statements cannot use is damaged: it is
// moved aside (see DamagedFile.h), one line is logged, and a fresh database is made in its
// place. Any other failure (permissions, a full disk, another connection holding a lock for
// longer than the busy timeout) leaves the file alone and is returned as an error.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/persistence/StoreOptions.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::persistence {

class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(Statement&& other) noexcept;
    Statement& operator=(Statement&&) = delete;
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool Valid() const { return stmt_ != nullptr; }
    sqlite3_stmt* Raw() const { return stmt_; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

// One execution of a cached statement. Resets it and clears its bindings when it goes, so a
// cached statement never holds a transaction open between calls. Text bound here must outlive
// this object (it is bound without a copy).
class StatementRun {
public:
    explicit StatementRun(const Statement& statement) : stmt_(statement.Raw()) {}
    ~StatementRun();
    StatementRun(const StatementRun&) = delete;
    StatementRun& operator=(const StatementRun&) = delete;

    void BindText(int index, std::string_view text);
    void BindInt64(int index, std::int64_t value);
    void BindDouble(int index, double value);
    // Returns SQLite's result code (SQLITE_ROW, SQLITE_DONE or an error).
    int Step();

    // Column access for the row of the last SQLITE_ROW.
    int ColumnType(int column) const;
    std::int64_t ColumnInt64(int column) const;
    double ColumnDouble(int column) const;
    std::string ColumnText(int column) const;

private:
    sqlite3_stmt* stmt_;
};

class Database {
public:
    struct Opened {
        std::unique_ptr<Database> database;   // null when the store could not be opened
        std::filesystem::path damagedMovedTo;  // set when a damaged file was moved aside
        std::string error;                     // why `database` is null
    };

    // `kind` names the store in log lines ("preference store"). `schema` creates the store's
    // tables when missing. `statementSql` are prepared once and kept, in this order.
    static Opened Open(const std::filesystem::path& file, std::string_view kind,
                       std::string_view schema, std::span<const std::string_view> statementSql,
                       const StoreOptions& options);

    ~Database();
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    const Statement& At(std::size_t index) const { return statements_[index]; }
    const std::filesystem::path& File() const { return file_; }
    std::string_view Kind() const { return kind_; }
    // The connection's last error text, for log lines.
    std::string LastError() const;
    // The store's kind and file, as log lines name it: preference store "/p/preferences.db".
    std::string Describe() const;
    // Why the call that returned `rc` failed, in words a player can act on.
    std::string FailureReason(int rc) const;
    // How long a statement waits for another connection's write lock.
    void SetBusyTimeout(std::chrono::milliseconds wait);
    // Runs SQL without results (transaction control). Returns SQLite's result code.
    int Execute(const char* sql);
    std::int64_t LastInsertRowId() const;

private:
    Database(std::filesystem::path file, std::string_view kind, sqlite3* db,
             std::shared_ptr<const ProfileLock> lock);

    struct Attempt;
    static Attempt CheckIntegrity(sqlite3* raw);
    static Attempt CreateSchemaAndStatements(Database& db, std::string_view schema,
                                             std::span<const std::string_view> statementSql);
    static Attempt UseWal(Database& db, Durability durability);
    static Attempt TryOpen(const std::filesystem::path& file, std::string_view kind,
                           std::string_view schema, std::span<const std::string_view> statementSql,
                           const StoreOptions& options);

    std::filesystem::path file_;
    std::string kind_;
    sqlite3* db_;
    std::vector<Statement> statements_;
    std::shared_ptr<const ProfileLock> lock_;
};

}  // namespace engine::persistence
