#pragma once
// The matchmaking screen's countries: index 0 to 23 each have a flag; 24 means "no country
// found". Two ways in: a two-letter country code (the web lookup's answer) and the device
// language (the fallback).
#include <optional>
#include <string_view>

#include "platform/services/SystemLanguage.h"

inline constexpr int kNoCountry = 24;
inline constexpr int kUnitedStatesFlag = 1;
inline constexpr int kChinaFlag = 12;

// The index of a country code ("HK" is 12); nothing for an unlisted code. Exact, upper case.
std::optional<int> CountryIndexOfCode(std::string_view code);
// The code of a country index, the first the table lists for it ("CN" for 12); "" for none.
std::string_view CountryCodeOfIndex(int index);
// The index a device language stands for (German is 14); nothing for the others.
std::optional<int> CountryIndexOfLanguage(engine::SystemLanguage language);

// The country index an answer of the lookup service names: the two characters after the first
// "loc=" read as a country code. Nothing when the answer has no such line or names an
// unlisted code. The answer is untrusted text of any length and content.
std::optional<int> CountryIndexFromAnswer(std::string_view answer);
