/*
 * Opens a profile in a fixed order: folder, lock, preference store, record store, with the first
 * failure ending the sequence. The lock comes before the databases so that a second game does not
 * check or move files the first one is using. Both stores share the lock, so it is freed when the
 * last of them is gone. InstallProfileStores replaces the stores in use only after both have
 * opened.
 */
#include "platform/persistence/ProfileStores.h"

#include <system_error>

#include "platform/persistence/StoreLog.h"

namespace engine::persistence {

namespace {
bool EnsureFolder(const std::filesystem::path& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // A folder that already exists is no error to create_directories, so success there still needs
    // this check that the path is a folder.
    if (!ec && std::filesystem::is_directory(folder, ec)) return true;
    error = "cannot create the profile folder \"" + folder.string() + "\"" +
            (ec ? ": " + ec.message() : std::string(": a file of that name is in the way"));
    return false;
}

// Folder and lock failures are logged here; the stores log their own.
ProfileStores Failed(std::string error) {
    LogStoreLine(error);
    ProfileStores stores;
    stores.error = std::move(error);
    return stores;
}
}  // namespace

ProfileStores OpenProfileStores(const std::filesystem::path& folder,
                                const ProfileOptions& options) {
    if (folder.empty()) return Failed("no profile folder: set HOME or start with --profile DIR");
    std::string error;
    if (!EnsureFolder(folder, error)) return Failed(std::move(error));
    std::shared_ptr<const ProfileLock> lock = ProfileLock::Acquire(folder, options.lockWait, error);
    if (!lock) return Failed(std::move(error));

    // Each Database keeps a copy of `lock` until after its connection closes; the local one goes
    // at the end of this function.
    const StoreOptions storeOptions{options.durability, options.busyTimeout, lock};
    // The first store that fails ends the opening: its error is the one the player reads.
    ProfileStores stores;
    auto preferences = SqlitePreferenceStore::Open(folder / kPreferenceFileName, storeOptions);
    if (!preferences.store) {
        stores.error = preferences.error;
        return stores;
    }
    auto records = SqliteRecordStore::Open(folder / kRecordFileName, storeOptions);
    if (!records.store) {
        stores.error = records.error;
        return stores;
    }
    // Handed over only now, so a failed opening of the records leaves both pointers null and
    // closes the preference store on return.
    stores.preferences = std::move(preferences.store);
    stores.records = std::move(records.store);
    for (auto* moved : {&preferences.damagedMovedTo, &records.damagedMovedTo})
        if (!moved->empty()) stores.damagedMovedTo.push_back(std::move(*moved));
    return stores;
}

std::string InstallProfileStores(const std::filesystem::path& folder,
                                 const ProfileOptions& options) {
    ProfileStores stores = OpenProfileStores(folder, options);
    if (!stores) return stores.error;
    SetPreferenceStore(std::move(stores.preferences));
    SetRecordStore(std::move(stores.records));
    return {};
}

}  // namespace engine::persistence
