/*
 * Gives callers that need only a key's text a short way to it, without the type and default that
 * the catalogue keeps beside it. The values are compile-time views of the catalogue's text, so no
 * string is copied and renaming a key there changes it here too. A value already stored under the
 * old text is then no longer found.
 */
#pragma once
// Constants shared across the game. Each SaveDataStr constant is a preference key whose text
// equals its name, taken from the key catalogue so the two can never differ.
#include <string_view>

#include "foundation/settings/KeyCatalogue.h"

struct ConstValue {
    struct SaveDataStr {
        static constexpr std::string_view Money = PrefKeys::Money.name;
        static constexpr std::string_view Coin = PrefKeys::Coin.name;
        static constexpr std::string_view KillerIndex = PrefKeys::KillerIndex.name;
        static constexpr std::string_view HumanIndex = PrefKeys::HumanIndex.name;
        static constexpr std::string_view TryGetCharacter = PrefKeys::TryGetCharacter.name;
        static constexpr std::string_view LastUnlockPropLevel = PrefKeys::LastUnlockPropLevel.name;
        static constexpr std::string_view LastFreePropLevel = PrefKeys::LastFreePropLevel.name;
        static constexpr std::string_view RewardVideo_InitData = PrefKeys::RewardVideo_InitData.name;
        static constexpr std::string_view Interstitial_InitData =
            PrefKeys::Interstitial_InitData.name;
        static constexpr std::string_view RewardVideo_ShowData = PrefKeys::RewardVideo_ShowData.name;
        static constexpr std::string_view Interstitial_ShowData =
            PrefKeys::Interstitial_ShowData.name;
        // The stored values are narrower than these names suggest: the catalogue describes
        // PlayDate and StartDate as days of the year and PlayTime as an hour.
        static constexpr std::string_view PlayDate = PrefKeys::PlayDate.name;
        static constexpr std::string_view PlayDays = PrefKeys::PlayDays.name;
        static constexpr std::string_view StartDate = PrefKeys::StartDate.name;
        static constexpr std::string_view PlayTime = PrefKeys::PlayTime.name;
    };
};
