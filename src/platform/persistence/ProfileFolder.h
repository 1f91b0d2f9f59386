#pragma once
// Where a player's stores live. The default profile folder follows the XDG base directories:
// $XDG_DATA_HOME/nightchase, or ~/.local/share/nightchase when XDG_DATA_HOME is unset, empty or
// relative (the XDG rules say a relative value is to be ignored). `--profile DIR` replaces it.
#include <filesystem>

namespace engine::persistence {

// Pure resolution from the two environment values (either may be null). Returns an empty path
// when neither gives an absolute folder.
std::filesystem::path ResolveProfileFolder(const char* xdgDataHome, const char* home);

// The default profile folder of the running user, from the environment (and the password
// database when HOME is unset). Empty when none can be found.
std::filesystem::path DefaultProfileFolder();

}  // namespace engine::persistence
