#pragma once
// Finds the file of an installed font family through fontconfig, as desktop programs do, with
// a known path as the fallback (the path Debian's package puts the game's font at).
#include <string>
#include <string_view>

namespace engine::ui {

struct FontFile {
    std::string path;  // empty when neither fontconfig nor the fallback has the font
    int faceIndex = 0;
    std::string error;  // why nothing was found, naming the family and the fallback
};

// Asks fontconfig for `family` (only a font of that very family counts: fontconfig offers its
// closest match for any name), then tries `fallbackPath`. Cost: about a millisecond, once.
FontFile LocateFont(std::string_view family, const std::string& fallbackPath);

}  // namespace engine::ui
