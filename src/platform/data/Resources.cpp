/*
 * Maps resource paths to files under one asset root shared by the whole process. The root is
 * chosen on first use and kept in a static that SetRoot can overwrite. Locate does the checking
 * and searching for both Exists and LoadText; found files are not cached, so each call asks the
 * file system again.
 */
#include "platform/data/Resources.h"

#include <cstdlib>

namespace engine::resources {
namespace {
// A folder counts as an asset root when it holds the panel catalogue, the first file a run reads.
bool HoldsAssets(const std::filesystem::path& dir) {
    // With an error code, a folder that cannot be examined counts as not holding the assets
    // instead of throwing.
    std::error_code ec;
    return !dir.empty() && std::filesystem::is_regular_file(dir / "UIPanelTypeJson.json", ec);
}

std::filesystem::path ExecutableFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    // An empty path means the link could not be read; FindRoot then has no installed candidate.
    return ec ? std::filesystem::path() : exe.parent_path();
}

std::filesystem::path& RootSlot() {
    static std::filesystem::path root = FindRoot(ExecutableFolder(), NC_ASSET_DIR, std::getenv("NIGHTCHASE_ASSETS"));
    return root;
}

bool IsSafe(std::string_view path) {
    // Resource paths stay inside the asset root.
    if (path.empty() || path.front() == '/') return false;
    // The test is on plain text, so a name such as "a..b" is refused as well.
    return path.find("..") == std::string_view::npos;
}
}  // namespace

std::filesystem::path FindRoot(const std::filesystem::path& executableFolder, const std::filesystem::path& sourceTree,
                               const char* environment) {
    // An executable in /opt/game/bin gives /opt/game/share/nightchase.
    const std::filesystem::path installed = executableFolder.empty() ? std::filesystem::path()
                                            : (executableFolder / ".." / "share" / "nightchase").lexically_normal();
    const std::filesystem::path fromEnvironment = environment ? std::filesystem::path(environment) : std::filesystem::path();
    for (const std::filesystem::path* candidate : {&installed, &sourceTree, &fromEnvironment})
        if (HoldsAssets(*candidate)) return *candidate;
    // None holds the assets: the source tree's path makes the "file not found under" errors name it.
    return sourceTree;
}

const std::filesystem::path& Root() { return RootSlot(); }

std::filesystem::path BakedRoot() {
    std::error_code ec;
    std::filesystem::path beside = Root() / "baked";
    return std::filesystem::is_directory(beside, ec) ? beside : std::filesystem::path(NC_BAKED_DIR);
}
// The first call still runs the search in RootSlot before replacing its result.
void SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }

std::optional<std::filesystem::path> Locate(std::string_view path) {
    if (!IsSafe(path)) return std::nullopt;
    // Going through u8string has the bytes taken as UTF-8, whatever the narrow encoding.
    std::filesystem::path base = Root() / std::filesystem::path(std::u8string(path.begin(), path.end()));
    std::error_code ec;
    // The exact name wins over the extended ones. Extensions are appended, not swapped: "a.b"
    // tries "a.b.json".
    for (const char* ext : {"", ".json", ".txt"}) {
        std::filesystem::path p = base;
        p += ext;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view path) {
    auto file = Locate(path);
    std::string text;
    if (!file || !ReadWholeFile(*file, text)) return std::nullopt;
    return text;
}

bool Exists(std::string_view path) { return Locate(path).has_value(); }

}  // namespace engine::resources
