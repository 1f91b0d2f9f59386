#pragma once
// Damaged files are never deleted: they are moved aside under a dated name beside the original
// ("preferences.db" -> "preferences-damaged-20261223-075350.db"), with their WAL and journal
// companions, so the player starts on defaults and the file is still there for a bug report.
#include <ctime>
#include <filesystem>
#include <string>

namespace engine::persistence {

// The name a damaged `file` gets when moved aside at local time `when`. `attempt` > 0 adds
// "-<attempt>" so that two damages within one second do not collide.
std::filesystem::path DamagedCopyName(const std::filesystem::path& file, std::time_t when,
                                      int attempt = 0);

// Moves `file` (and any "-wal", "-shm" and "-journal" companion) aside. Returns the new path of
// the main file, or an empty path with `error` set. A companion that cannot be moved is deleted:
// a stale WAL left beside a fresh database would be replayed into it.
std::filesystem::path MoveDamagedFile(const std::filesystem::path& file, std::string& error);

}  // namespace engine::persistence
