/*
 * Decides which language the device speaks: a locale name is cut down to its language code and
 * looked up in a table, with Chinese told apart by region or script. An override in a
 * function-local static wins; without one, the environment is read again on each DeviceLanguage
 * call.
 */
#include "platform/services/SystemLanguage.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {

namespace {

// Empty means no override. Unknown cannot play that part, since a caller may set it on purpose.
std::optional<SystemLanguage>& Override() {
    static std::optional<SystemLanguage> language;
    return language;
}

struct LanguageCode {
    std::string_view code;
    SystemLanguage language;
};

constexpr LanguageCode kCodes[] = {
    {"en", SystemLanguage::English},    {"fr", SystemLanguage::French},
    {"de", SystemLanguage::German},     {"es", SystemLanguage::Spanish},
    {"it", SystemLanguage::Italian},    {"pt", SystemLanguage::Portuguese},
    {"ru", SystemLanguage::Russian},    {"ko", SystemLanguage::Korean},
    {"ja", SystemLanguage::Japanese},   {"vi", SystemLanguage::Vietnamese},
    {"ar", SystemLanguage::Arabic},     {"id", SystemLanguage::Indonesian},
    {"th", SystemLanguage::Thai},       {"nl", SystemLanguage::Dutch},
};

// `rest` follows "zh" up to the encoding: "_TW", "-Hant", "_CN", or nothing. Traditional
// script regions (and an explicit script tag) against simplified ones.
SystemLanguage ChineseOf(std::string_view rest) {
    if (rest.empty()) return SystemLanguage::Chinese;
    // A case-sensitive substring search, so the separator does not matter: "_TW" and "-Hant-HK"
    // both match. A region outside the list, such as "_SG", counts as simplified.
    for (std::string_view traditional : {"TW", "HK", "MO", "Hant"})
        if (rest.find(traditional) != std::string_view::npos) return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
}

std::string_view LocaleFromEnvironment() {
    // A variable set to an empty string is passed over like an unset one. The returned view points
    // into the environment's own storage, so it must be used before the environment changes.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = std::getenv(name); value && *value) return value;
    return {};
}

}  // namespace

SystemLanguage LanguageOfLocale(std::string_view locale) {
    // "pt_BR" is cut to "pt". Without a separator `end` is npos and substr keeps the whole name,
    // so "C" reaches the table and matches nothing.
    const std::size_t end = locale.find_first_of("_.@-");
    const std::string_view code = locale.substr(0, end);
    if (code == "zh") {
        std::string_view rest = end == std::string_view::npos ? std::string_view{} : locale.substr(end);
        // "zh.UTF-8" leaves nothing here and so gives plain Chinese, while "zh_TW.UTF-8" leaves
        // "_TW".
        rest = rest.substr(0, rest.find_first_of(".@"));  // the encoding and modifier say nothing
        return ChineseOf(rest);
    }
    for (const LanguageCode& c : kCodes)
        if (c.code == code) return c.language;
    return SystemLanguage::Unknown;
}

SystemLanguage DeviceLanguage() {
    if (Override()) return *Override();
    return LanguageOfLocale(LocaleFromEnvironment());
}

void SetSystemLanguage(SystemLanguage language) { Override() = language; }
void ClearSystemLanguage() { Override().reset(); }

}  // namespace engine
