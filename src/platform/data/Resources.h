#pragma once
// Resources by path under the asset root (assets/): "AudioClip/开关", "UIPanelTypeJson",
// "Templates/Coin". A path names a file with or without its extension (.json, .txt are tried).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::resources {

// The asset root: $NIGHTCHASE_ASSETS when set, else the source tree's assets/ folder.
const std::filesystem::path& Root();
void SetRoot(std::filesystem::path root);

// The file a resource path names, when it exists.
std::optional<std::filesystem::path> Locate(std::string_view path);
std::optional<std::string> LoadText(std::string_view path);
bool Exists(std::string_view path);

}  // namespace engine::resources
