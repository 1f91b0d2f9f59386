/*
 * Turns achievement types into names and titles, and works out the target, degree and title text
 * of one achievement. The enum value is itself the index into a single table, which serves both
 * directions of the name lookup. TitleText joins the two halves: the pattern from that table and
 * the number from the ladder.
 */
#include "progression/achievements/AchievementData.h"

#include <array>

namespace {
struct TypeText {
    std::string_view name;
    std::string_view title;
};
// The order must follow AchievementType. The names are also the keys of the saved table, so a
// respelled one makes existing records fail to parse.
constexpr std::array<TypeText, kAchievementTypeCount> kTypes = {{
    {"KillTarget", "Kill_Survivors"},
    {"HelpTarget", "Help_Survivors"},
    {"TouchButtonTarget", "Touch_Switches"},
    {"EscapeTarget", "Escape_Times"},
    {"UpgradeFullTarget", "Upgrade_Full Level"},
    {"UpgradeTarget", "Perform_Upgrades"},
    {"CoinSpentTarget", "Spent_Coins"},
    {"GemSpentTarger", "Spent_Gems"},
}};

const TypeText* Find(AchievementType type) {
    // A negative value becomes a huge index, so one comparison rejects both ends.
    const auto i = static_cast<std::size_t>(type);
    return i < kTypes.size() ? &kTypes[i] : nullptr;
}
}  // namespace

std::string_view AchievementTypeName(AchievementType type) {
    const TypeText* t = Find(type);
    return t ? t->name : std::string_view{};
}

std::string_view AchievementTitle(AchievementType type) {
    const TypeText* t = Find(type);
    return t ? t->title : std::string_view{};
}

bool AchievementTypeFromName(std::string_view name, AchievementType& out) {
    for (std::size_t i = 0; i < kTypes.size(); ++i)
        if (kTypes[i].name == name) {
            out = static_cast<AchievementType>(i);
            return true;
        }
    return false;
}

int AchievementData::CurTarget() const {
    if (targetLevels.empty()) return 0;
    // With targets 10 and 50, level -1 gives 10 and level 5 gives 50.
    const auto rung = static_cast<std::size_t>(curLevel < 0 ? 0 : curLevel);
    return rung < targetLevels.size() ? targetLevels[rung] : targetLevels.back();
}

float AchievementData::CurDegree() const {
    const int target = CurTarget();
    return target > 0 ? static_cast<float>(curNum) / static_cast<float>(target) : 0.0f;
}

std::string AchievementData::TitleText() const {
    const std::string_view pattern = AchievementTitle(achievementName);
    const auto cut = pattern.find('_');
    const std::string_view first = pattern.substr(0, cut);
    const std::string_view second = cut == std::string_view::npos ? std::string_view{} : pattern.substr(cut + 1);
    return std::string(first) + "  " + std::to_string(CurTarget()) + "  " + std::string(second);
}
