#pragma once
// The device's language, as a phone reports it. On a desktop it comes from the locale
// environment (LC_ALL, then LC_MESSAGES, then LANG: "de_DE.UTF-8" is German, "zh_TW" is
// traditional Chinese, "zh_CN" simplified Chinese, a bare "zh" Chinese); tests set it.
#include <string_view>

namespace engine {

enum class SystemLanguage {
    Unknown,
    English,
    French,
    German,
    Spanish,
    Italian,
    Portuguese,
    Russian,
    Korean,
    Japanese,
    Vietnamese,
    Chinese,
    ChineseSimplified,
    ChineseTraditional,
    Arabic,
    Indonesian,
    Thai,
    Dutch,
};

// The language of a locale name ("de_DE.UTF-8", "pt_BR", "C"); Unknown for anything else.
SystemLanguage LanguageOfLocale(std::string_view locale);

// The device language: the one set by SetSystemLanguage, else the locale environment's.
SystemLanguage DeviceLanguage();
// Overrides the device language from now on (tests, the command line); Unknown included.
void SetSystemLanguage(SystemLanguage language);
// Goes back to reading the environment.
void ClearSystemLanguage();

}  // namespace engine
