#pragma once
// The preference store on SQLite: one row per key in table `prefs`, the value kept in its own
// storage class (INTEGER, REAL or TEXT), so a key written as one type reads as absent through
// another. Every write is its own committed transaction: when Set* returns, the value survives
// the game being killed (and, with Durability::PowerLoss, a power loss; see StoreOptions.h),
// unless the store could not take it: then it is kept and retried (WriteQueue.h).
//
// Costs, measured by bench/persistence: a write is one upsert and one commit; a read is one
// indexed lookup through a cached statement. Keys and values are always bound parameters.
// A NaN float cannot be stored (SQLite keeps it as NULL): it reads back as the caller's default.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/persistence/SqliteDatabase.h"
#include "platform/persistence/StoreOptions.h"
#include "platform/persistence/WriteQueue.h"
#include "platform/store/PreferenceStore.h"

namespace engine::persistence {

class SqlitePreferenceStore final : public IPreferenceStore {
public:
    struct Opened {
        std::unique_ptr<SqlitePreferenceStore> store;  // null when it could not be opened
        std::filesystem::path damagedMovedTo;           // set when a damaged file was moved aside
        std::string error;
    };
    // Opens or creates the database `file`; a damaged one is moved aside and replaced.
    static Opened Open(const std::filesystem::path& file, const StoreOptions& options = {});

    int GetInt(std::string_view key, int defaultValue) const override;
    float GetFloat(std::string_view key, float defaultValue) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    // One SQLite transaction around `writes` (BEGIN IMMEDIATE ... COMMIT), or kept as one
    // behind another connection's lock (WriteQueue.h).
    bool WriteTogether(const std::function<void()>& writes) override;
    void RetryKeptWrites() override;
    // Writes not stored yet, kept to retry.
    std::size_t KeptWrites() const { return queue_.KeptCount(); }

    const std::filesystem::path& File() const { return db_->File(); }

private:
    SqlitePreferenceStore(std::unique_ptr<Database> db, std::chrono::milliseconds closingWait);

    std::unique_ptr<Database> db_;
    WriteQueue queue_;  // after db_: it goes first, with a last try of what it keeps
};

}  // namespace engine::persistence
