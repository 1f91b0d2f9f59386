/*
 * Resolves a family name to a font file and the face's index in it. LocateFont first asks
 * fontconfig and accepts the answer only if SameFamily confirms the name, then checks the fallback
 * path. An empty path means not found between these steps, and error is filled only when both
 * fail.
 */
#include "platform/ui/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <filesystem>
#include <strings.h>

namespace engine::ui {
namespace {

bool SameFamily(FcPattern* font, std::string_view family) {
    FcChar8* found = nullptr;
    // A font can list several family names, for instance one per language, so each is compared.
    for (int i = 0; FcPatternGetString(font, FC_FAMILY, i, &found) == FcResultMatch; ++i)
        if (std::string_view(reinterpret_cast<const char*>(found)).size() == family.size() &&
            strncasecmp(reinterpret_cast<const char*>(found), family.data(), family.size()) == 0)
            return true;
    return false;
}

FontFile AskFontconfig(std::string_view family) {
    FontFile file;
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return file;
    const std::string name(family);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    if (pattern) {
        // Fontconfig expects both substitutions to be done on a pattern before matching.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* font = FcFontMatch(config, pattern, &result)) {
            FcChar8* path = nullptr;
            int index = 0;
            if (SameFamily(font, family) && FcPatternGetString(font, FC_FILE, 0, &path) == FcResultMatch) {
                // The path string belongs to the font pattern, so it is copied before the pattern
                // is destroyed below.
                file.path = reinterpret_cast<const char*>(path);
                if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) file.faceIndex = index;
            }
            FcPatternDestroy(font);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return file;
}

}  // namespace

FontFile LocateFont(std::string_view family, const std::string& fallbackPath) {
    FontFile file = AskFontconfig(family);
    if (!file.path.empty()) return file;
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as absent instead of throwing.
    if (std::filesystem::is_regular_file(fallbackPath, ec)) return {fallbackPath, 0, {}};
    file.error = "the font family \"" + std::string(family) + "\" is not installed (fontconfig knows no font of it) and " +
                 fallbackPath + " does not exist; install Debian's fonts-wqy-microhei";
    return file;
}

}  // namespace engine::ui
