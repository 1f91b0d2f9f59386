/*
 * Supplies catalogue texts as views of string literals and cuts them into parts without copying.
 * The parts Split returns point into its argument, so they last as long as that text does; for the
 * catalogue's literals that is the whole run.
 */
#include "combat/props/PropsInformation.h"

#include <charconv>

std::string_view PropsInformation::EngInformation(PropType kind) {
    switch (kind) {
        case PropType::Epinephrine: return "Epinephrine_Get a faster speed for 2 seconds_15";
        case PropType::InvisibleCloak: return "InvisibleCloak_Survivor invisible for  4 seconds_20";
        case PropType::Radar: return "Radar_Explore the location of all survivors on the map_10";
        case PropType::SetTrap: return "Trap_Make survivors unable to move and expose their vision for 3 seconds_10";
        case PropType::Shield: return "Shield_Survivor gets protective cover, and holds for 4 seconds_20";
    }
    // Reached for a value outside the enumerators; Split turns the empty view into an empty name
    // and price 0.
    return {};
}

std::string_view PropsInformation::ChineseInformation(PropType kind) {
    switch (kind) {
        case PropType::Epinephrine: return "肾 上 腺 素_杀手和幸存者都可获得短暂加速效果，持续2s_500";
        case PropType::InvisibleCloak: return "隐 身 衣_使幸存者获得隐身效果，持续4s_500";
        case PropType::Radar: return "雷 达_使杀手获得全图视野，探查所有幸存者位置，持续3s_500";
        case PropType::SetTrap: return "陷 阱_杀手放置陷阱，使踩到的幸存者被禁锢3s_500";
        case PropType::Shield: return "防 护 罩_使幸存者获得一层护盾，可抵挡一次攻击，持续4s_500";
    }
    return {};
}

std::string_view PropsInformation::Information(PropType kind, bool chinese) {
    return chinese ? ChineseInformation(kind) : EngInformation(kind);
}

PropsInformation::Entry PropsInformation::Split(std::string_view text) {
    Entry entry;
    const std::size_t first = text.find('_');
    entry.name = text.substr(0, first);
    // Without an underscore, substr(0, npos) has already made the whole text the name.
    if (first == std::string_view::npos) return entry;
    const std::size_t second = text.find('_', first + 1);
    // For the English radar text the first underscore is at 5, so the description starts at 6 and
    // stops before the second.
    entry.description = text.substr(first + 1, second == std::string_view::npos ? std::string_view::npos : second - first - 1);
    if (second == std::string_view::npos) return entry;
    const std::string_view price = text.substr(second + 1);
    // Parsing stops at the first non-digit; if no number leads, price keeps its 0.
    std::from_chars(price.data(), price.data() + price.size(), entry.price);
    return entry;
}
