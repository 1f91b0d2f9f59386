/*
 * Turns country codes, device languages and the lookup service's answer into flag indexes by
 * linear search of two fixed tables, where the first matching row wins. A lookup that finds no row
 * returns an empty result, leaving the choice of a fallback to the caller.
 */
#include "ui/matchmaking/CountryTable.h"

namespace {

struct CountryCode {
    std::string_view code;
    int index;
};

constexpr CountryCode kCodes[] = {
    {"GB", 0},  {"US", 1},  {"IN", 2},  {"FR", 3},  {"KR", 4},  {"CA", 5},  {"BR", 6},
    {"IT", 7},  {"RU", 8},  {"VN", 9},  {"JP", 10}, {"AU", 11}, {"CN", 12}, {"TW", 12},
    {"HK", 12}, {"ES", 13}, {"DE", 14}, {"PH", 15}, {"SA", 16}, {"MX", 17}, {"MY", 18},
    {"TR", 19}, {"ID", 20}, {"PT", 21}, {"TH", 22}, {"NL", 23},
};

using engine::SystemLanguage;

struct LanguageCountry {
    SystemLanguage language;
    int index;
};

// A language spoken in several countries gets one flag: English gives 1 (US, not GB) and
// Portuguese 6 (BR, not PT).
constexpr LanguageCountry kLanguages[] = {
    {SystemLanguage::English, 1},           {SystemLanguage::French, 3},
    {SystemLanguage::Korean, 4},            {SystemLanguage::Portuguese, 6},
    {SystemLanguage::Italian, 7},           {SystemLanguage::Russian, 8},
    {SystemLanguage::Vietnamese, 9},        {SystemLanguage::Japanese, 10},
    {SystemLanguage::Chinese, 12},          {SystemLanguage::ChineseSimplified, 12},
    {SystemLanguage::ChineseTraditional, 12}, {SystemLanguage::German, 14},
    {SystemLanguage::Arabic, 16},           {SystemLanguage::Indonesian, 20},
    {SystemLanguage::Thai, 22},             {SystemLanguage::Dutch, 23},
};

}  // namespace

std::string_view CountryCodeOfIndex(int index) {
    // CN, TW and HK share index 12; this answers "CN" whatever the order of the rows.
    if (index == kChinaFlag) return "CN";
    for (const CountryCode& c : kCodes)
        if (c.index == index) return c.code;
    return {};
}

std::optional<int> CountryIndexOfCode(std::string_view code) {
    for (const CountryCode& c : kCodes)
        if (c.code == code) return c.index;
    return std::nullopt;
}

std::optional<int> CountryIndexOfLanguage(engine::SystemLanguage language) {
    for (const LanguageCountry& l : kLanguages)
        if (l.language == language) return l.index;
    return std::nullopt;
}

std::optional<int> CountryIndexFromAnswer(std::string_view answer) {
    constexpr std::string_view kKey = "loc=";
    const std::size_t at = answer.find(kKey);
    if (at == std::string_view::npos) return std::nullopt;
    // `substr` stops at the end of the text, so a final "loc=D" leaves one character and is
    // refused next, while "loc=DE" gives 14.
    const std::string_view code = answer.substr(at + kKey.size(), 2);
    if (code.size() < 2) return std::nullopt;
    return CountryIndexOfCode(code);
}
