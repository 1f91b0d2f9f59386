#pragma once
// The record store (the game's "keyed save file") on SQLite: whole JSON documents under text
// keys, in table `records`, given back byte for byte as they were saved. Every save is its own
// committed transaction, with the same durability as the preference store.
//
// A document that is not JSON is refused by Save (logged, nothing written). A stored record
// that no longer parses is moved to table `damaged_records` of the same file (so it is kept
// for a bug report and reported once), logged, and loads as the caller's default.
//
// The records live in their own file, apart from the preferences: a damaged save file is then
// moved aside without taking the player's coins and level with it, and "delete the whole save
// file" touches nothing else.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/persistence/SqliteDatabase.h"
#include "platform/persistence/StoreOptions.h"
#include "platform/persistence/WriteQueue.h"
#include "platform/store/PreferenceStore.h"

namespace engine::persistence {

class SqliteRecordStore final : public IRecordStore {
public:
    struct Opened {
        std::unique_ptr<SqliteRecordStore> store;  // null when it could not be opened
        std::filesystem::path damagedMovedTo;       // set when a damaged file was moved aside
        std::string error;
    };
    // Opens or creates the database `file`; a damaged one is moved aside and replaced.
    static Opened Open(const std::filesystem::path& file, const StoreOptions& options = {});

    void Save(std::string_view key, std::string_view json) override;
    // Not logically const when the record is damaged: the damaged text is moved aside.
    std::string Load(std::string_view key, std::string_view defaultJson) const override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    // Deletes every record, the damaged ones included.
    void DeleteAll() override;
    void RetryKeptWrites() override;

    const std::filesystem::path& File() const { return db_->File(); }

private:
    SqliteRecordStore(std::unique_ptr<Database> db, std::chrono::milliseconds closingWait);
    void MoveDamagedRecord(std::string_view key, const std::string& reason) const;

    std::unique_ptr<Database> db_;
    WriteQueue queue_;  // after db_: it goes first, with a last try of what it keeps
};

}  // namespace engine::persistence
