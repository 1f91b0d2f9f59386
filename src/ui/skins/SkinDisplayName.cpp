/*
 * Picks the name for a skin by scanning a short fixed table.
 */
#include "ui/skins/SkinDisplayName.h"

namespace {
struct Names {
    std::string_view icon, chinese;
};
constexpr Names kNames[] = {
    {"Apron", "围裙"},        {"BunnyEars", "兔耳朵"}, {"CandyCane", "拐杖糖"}, {"Cap", "鸭舌帽"},
    {"Cape", "披风"},          {"Crown", "王冠"},       {"GoldGun", "黄金枪"},   {"Halo", "光环"},
    {"Helmet", "头盔"},        {"HornsGold", "金角"},   {"SpikedClub", "狼牙棒"}, {"StarLucky", "幸运星"},
    {"StarTrail", "星光拖尾"}, {"Vest", "背心"},        {"Wings", "翅膀"},
};
}  // namespace

std::string_view SkinDisplayName(std::string_view iconName, bool chinese) {
    if (!chinese) return iconName;
    // The whole name must match, so "Cap" does not find "Cape". The fallback returns the caller's
    // own view, which must outlive the result.
    for (const Names& n : kNames)
        if (n.icon == iconName) return n.chinese;
    return iconName;
}
