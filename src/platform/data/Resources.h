#pragma once
// Resources by path under the asset root (assets/): "AudioClip/开关", "UIPanelTypeJson",
// "Templates/Coin". A path names a file with or without its extension (.json, .txt are tried).
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

namespace engine::resources {

// The asset root, the first of these that holds the game's assets: ../share/nightchase beside
// the executable (an installed game), the source tree's assets/ folder (a developer's build),
// $NIGHTCHASE_ASSETS (a moved or unpacked game). Found once, on first use.
const std::filesystem::path& Root();
// The choice Root() makes, from its three candidates (`environment` may be null).
std::filesystem::path FindRoot(const std::filesystem::path& executableFolder, const std::filesystem::path& sourceTree,
                               const char* environment);
void SetRoot(std::filesystem::path root);

// Where the data the build makes from the assets lies (the levels' baked walkable surfaces):
// the "baked" folder of the asset root when it has one (an installed game), else the build
// tree's (a developer's build).
std::filesystem::path BakedRoot();

// The whole of `file` in one read of its size (through a stream a byte at a time cost about
// eight instructions a byte); false when it cannot be read whole. `Bytes`: a std::string or
// a std::vector of bytes.
template <class Bytes>
bool ReadWholeFile(const std::filesystem::path& file, Bytes& out) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    out.resize(static_cast<std::size_t>(size));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(size));
    return in.gcount() == static_cast<std::streamsize>(size);
}

// The file a resource path names, when it exists.
std::optional<std::filesystem::path> Locate(std::string_view path);
std::optional<std::string> LoadText(std::string_view path);
bool Exists(std::string_view path);

}  // namespace engine::resources
