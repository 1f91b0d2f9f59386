#pragma once
// One achievement: a ladder of targets and the progress on its current rung. The ladders are
// design data ("Settings/Achievements"); the progress is saved in the record store.
#include <string>
#include <string_view>
#include <vector>

enum class AchievementType : int {
    KillTarget = 0,
    HelpTarget = 1,
    TouchButtonTarget = 2,
    EscapeTarget = 3,
    UpgradeFullTarget = 4,
    UpgradeTarget = 5,
    CoinSpentTarget = 6,
    GemSpentTarger = 7,
};
inline constexpr int kAchievementTypeCount = 8;

// "KillTarget" ... "GemSpentTarger"; empty for a value out of range.
std::string_view AchievementTypeName(AchievementType type);
// The type of a name; false when no type has it.
bool AchievementTypeFromName(std::string_view name, AchievementType& out);

struct AchievementData {
    AchievementType achievementName = AchievementType::KillTarget;
    std::vector<int> targetLevels;
    int curLevel = 0;  // the current rung, from 0
    int curNum = 0;    // progress towards the current target, 0 to the target
    bool isFinished = false;  // the current target is reached and not yet claimed

    // The current rung's target; the last one once curLevel is past the end (0 for no ladder).
    int CurTarget() const;
    // curNum / CurTarget (0 for a target of 0).
    float CurDegree() const;
    // "Kill  10  Survivors": the title pattern's two parts around the target, two spaces apart.
    std::string TitleText() const;
};

// The title patterns by type name, "Kill_Survivors" ... (two parts joined by "_").
std::string_view AchievementTitle(AchievementType type);
