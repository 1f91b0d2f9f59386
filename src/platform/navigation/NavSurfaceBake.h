#pragma once
// Baked walkable surfaces: a level's surface built once, by the project's build
// (tools/surfacebake), and read back when the level loads instead of being built again.
//
// A bake holds the Detour mesh exactly as the build made it, its doorways, and a fingerprint
// of what it was built from (every floor, wall, link, doorway and setting, and the recipe's
// version). It is used only when the level at hand gives the same fingerprint; a bake made
// from other walls is stale, one whose bytes do not add up is damaged: either way the
// surface is built as if there were none.
//
// Cost: reading a level's bake (2 to 12 KB) is a copy and a checksum: 70 thousand
// instructions on level 4, where building its surface took 12 million.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/navigation/NavBuildInput.h"

namespace engine {

class NavSurface;

// What the bake of an input is checked against: a 64-bit fingerprint of every value of
// `input`, the build's recipe and the file format.
std::uint64_t SurfaceFingerprint(const NavBuildInput& input);

// The bytes of a bake of `surface`, built from `input` a moment ago (before any door opened).
std::vector<std::uint8_t> BakeSurface(const NavSurface& surface, const NavBuildInput& input);

enum class BakeStatus {
    Read,     // the surface is the bake's
    Missing,  // no bake file
    Stale,    // made from another input (or by another version of the game)
    Damaged,  // cut short, or its bytes do not add up
};

struct BakeRead {
    std::unique_ptr<NavSurface> surface;  // set when Read
    BakeStatus status = BakeStatus::Missing;
    std::string why;  // what was wrong, for the log
};

// The surface of a bake's bytes, when they are whole and were made from `input`.
BakeRead ReadSurfaceBake(std::span<const std::uint8_t> bytes, const NavBuildInput& input);
// The same from a file (Missing when there is none).
BakeRead ReadSurfaceBakeFile(const std::filesystem::path& file, const NavBuildInput& input);
// Writes the bytes whole or not at all (a new file renamed over the old one); false with
// the reason in `error`.
bool WriteSurfaceBakeFile(const std::filesystem::path& file, std::span<const std::uint8_t> bytes, std::string& error);

// Where levels' bakes are: read from there, or (`write`) built anew and written there, as
// the bake tool does. The default reads from the "surfaces" folder of the baked data
// (resources::BakedRoot()). An empty folder: no bakes at all.
struct SurfaceBakeFolder {
    std::filesystem::path folder;
    bool write = false;
};
const SurfaceBakeFolder& SurfaceBakes();
void SetSurfaceBakes(SurfaceBakeFolder bakes);
// The file of a bake name ("scenes/level4" -> <folder>/scenes/level4.navbake).
std::filesystem::path SurfaceBakeFile(std::string_view bakeName);

}  // namespace engine
