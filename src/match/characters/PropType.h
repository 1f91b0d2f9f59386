#pragma once
// The prop kinds. Each name is also the class name of its prop and the stem of the player's
// stock key ("ShieldNum").
#include <string_view>

enum class PropType : int { Epinephrine = 0, Shield = 1, SetTrap = 2, Radar = 3, InvisibleCloak = 4 };

inline constexpr int kPropTypeCount = 5;

// "Epinephrine", "Shield", "SetTrap", "Radar" or "InvisibleCloak"; empty for a value out of range.
constexpr std::string_view PropTypeName(PropType type) {
    switch (type) {
        case PropType::Epinephrine: return "Epinephrine";
        case PropType::Shield: return "Shield";
        case PropType::SetTrap: return "SetTrap";
        case PropType::Radar: return "Radar";
        case PropType::InvisibleCloak: return "InvisibleCloak";
    }
    return {};
}
