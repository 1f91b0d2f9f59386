/*
 * Renames a damaged database and its SQLite side files to a free, time-stamped name in the same
 * folder, which clears the old name for a new database. MoveDamagedFile reads the clock once, asks
 * DamagedCopyName for candidates until one is free, and moves the main file before its companions.
 * Failures come back through `error` with an empty path and are not logged here.
 */
#include "platform/persistence/DamagedFile.h"

#include <array>
#include <system_error>

namespace engine::persistence {

namespace {
constexpr std::array<const char*, 3> kCompanionSuffixes = {"-wal", "-shm", "-journal"};

std::string LocalStamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Appends to the whole name, extension included: "preferences.db" gives "preferences.db-wal", the
// name SQLite looks for.
std::filesystem::path WithSuffix(const std::filesystem::path& file, const char* suffix) {
    return std::filesystem::path(file.string() + suffix);
}

bool MoveOrDeleteCompanion(const std::filesystem::path& from, const std::filesystem::path& to,
                           std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(from, ec)) return true;
    std::filesystem::rename(from, to, ec);
    if (!ec) return true;
    std::filesystem::remove(from, ec);
    if (!ec) return true;
    error = "cannot move or delete \"" + from.string() + "\": " + ec.message();
    return false;
}
}  // namespace

std::filesystem::path DamagedCopyName(const std::filesystem::path& file, std::time_t when,
                                      int attempt) {
    std::string name = file.stem().string() + "-damaged-" + LocalStamp(when);
    if (attempt > 0) name += "-" + std::to_string(attempt);
    return file.parent_path() / (name + file.extension().string());
}

std::filesystem::path MoveDamagedFile(const std::filesystem::path& file, std::string& error) {
    const std::time_t now = std::time(nullptr);
    std::error_code ec;
    std::filesystem::path target;
    // The stamp is fixed, so only `attempt` changes: the plain name is tried first, then "-1",
    // "-2" and so on.
    for (int attempt = 0;; ++attempt) {
        target = DamagedCopyName(file, now, attempt);
        if (!std::filesystem::exists(target, ec)) break;
    }
    std::filesystem::rename(file, target, ec);
    if (ec) {
        error = "cannot move \"" + file.string() + "\" aside: " + ec.message();
        return {};
    }
    // Companions take the new main name plus their suffix, so SQLite can still pair the moved
    // database with its WAL.
    for (const char* suffix : kCompanionSuffixes)
        if (!MoveOrDeleteCompanion(WithSuffix(file, suffix), WithSuffix(target, suffix), error))
            return {};
    return target;
}

}  // namespace engine::persistence
