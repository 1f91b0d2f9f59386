#pragma once
// Opening a player's profile: the folder, its lock, and both durable stores in it.
//
//   auto error = engine::persistence::InstallProfileStores(folder);   // --profile DIR, or
//   auto error = engine::persistence::InstallProfileStores(DefaultProfileFolder());
//
// The profile folder holds "preferences.db" and "records.db" (each with its SQLite WAL while
// open) and "nightchase.lock". Damaged databases are moved aside and replaced (one log line
// each); a profile held by another running game is refused after `lockWait`.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/persistence/SqlitePreferenceStore.h"
#include "platform/persistence/SqliteRecordStore.h"
#include "platform/persistence/StoreOptions.h"

namespace engine::persistence {

inline constexpr const char* kPreferenceFileName = "preferences.db";
inline constexpr const char* kRecordFileName = "records.db";

struct ProfileOptions {
    Durability durability = Durability::AppCrash;
    std::chrono::milliseconds busyTimeout{2000};
    // How long a second game waits for the profile before refusing it.
    std::chrono::milliseconds lockWait{2000};
};

struct ProfileStores {
    // Both set, or both null with `error` set. Each keeps the profile locked while it lives.
    std::unique_ptr<SqlitePreferenceStore> preferences;
    std::unique_ptr<SqliteRecordStore> records;
    // Damaged databases found while opening, where they were moved.
    std::vector<std::filesystem::path> damagedMovedTo;
    // A message for the player: the profile is in use, or the folder is not writable.
    std::string error;

    explicit operator bool() const { return preferences && records; }
};

// Creates `folder` if needed, locks it and opens both stores.
ProfileStores OpenProfileStores(const std::filesystem::path& folder,
                                const ProfileOptions& options = {});

// Opens the stores of `folder` and installs them as engine::Preferences() and
// engine::Records(). Returns an empty string on success; otherwise the error (already logged),
// and the stores in use stay as they were.
std::string InstallProfileStores(const std::filesystem::path& folder,
                                 const ProfileOptions& options = {});

}  // namespace engine::persistence
