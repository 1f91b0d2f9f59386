/*
 * Chooses the profile folder from XDG_DATA_HOME first and the home folder second, asking the
 * password database for the home folder only when HOME is not an absolute path.
 */
#include "platform/persistence/ProfileFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace engine::persistence {

namespace {
constexpr const char* kGameFolder = "nightchase";

bool IsAbsoluteFolder(const char* value) { return value != nullptr && value[0] == '/'; }

const char* HomeFromPasswordDatabase(std::vector<char>& buffer) {
    passwd entry{};
    passwd* found = nullptr;
    buffer.resize(16384);
    // getpwuid_r returns 0 with a null `found` when the user has no entry, so both are tested.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return nullptr;
    return found->pw_dir;
}
}  // namespace

std::filesystem::path ResolveProfileFolder(const char* xdgDataHome, const char* home) {
    if (IsAbsoluteFolder(xdgDataHome)) return std::filesystem::path(xdgDataHome) / kGameFolder;
    if (IsAbsoluteFolder(home))
        return std::filesystem::path(home) / ".local" / "share" / kGameFolder;
    return {};
}

std::filesystem::path DefaultProfileFolder() {
    const char* home = std::getenv("HOME");
    // Declared out here because the home pointer may point into it and must stay valid until the
    // path is built.
    std::vector<char> buffer;
    if (!IsAbsoluteFolder(home)) home = HomeFromPasswordDatabase(buffer);
    return ResolveProfileFolder(std::getenv("XDG_DATA_HOME"), home);
}

}  // namespace engine::persistence
