/*
 * Maps resource paths to files under one process-wide root and reads them. Loading and existence
 * checks both go through Locate, so they agree on which file a path means.
 */
#include "platform/data/Resources.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine::resources {
namespace {
std::filesystem::path& RootSlot() {
    // Set on first use; an empty environment variable counts as unset. SetRoot later overwrites
    // this same slot.
    static std::filesystem::path root = [] {
        if (const char* env = std::getenv("NIGHTCHASE_ASSETS"); env && *env)
            return std::filesystem::path(env);
        return std::filesystem::path(NC_ASSET_DIR);
    }();
    return root;
}

bool IsSafe(std::string_view path) {
    // Resource paths stay inside the asset root.
    if (path.empty() || path.front() == '/') return false;
    // Matches two dots anywhere, so a name like "a..b" is refused too.
    return path.find("..") == std::string_view::npos;
}
}  // namespace

const std::filesystem::path& Root() { return RootSlot(); }
void SetRoot(std::filesystem::path root) { RootSlot() = std::move(root); }

std::optional<std::filesystem::path> Locate(std::string_view path) {
    if (!IsSafe(path)) return std::nullopt;
    std::filesystem::path base = Root() / std::filesystem::path(std::u8string(path.begin(), path.end()));
    std::error_code ec;
    // The exact name wins, then the suffixes in this order: "Templates/Coin" tries Coin,
    // Coin.json, Coin.txt. Passing ec makes a file system error count as not found instead of
    // throwing.
    for (const char* ext : {"", ".json", ".txt"}) {
        std::filesystem::path p = base;
        p += ext;
        if (std::filesystem::is_regular_file(p, ec)) return p;
    }
    return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view path) {
    auto file = Locate(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

bool Exists(std::string_view path) { return Locate(path).has_value(); }

}  // namespace engine::resources
