#pragma once
// What the player does across matches and menus, counted against ladders of targets: kills
// as the killer, rescues, switches, escapes, upgrades, full upgrades, coins and gems spent.
// Reaching a rung's target lets the player claim 2 gems; the next rung then applies, and a
// claimed last rung takes the achievement out of the table for good. The table and the
// badge count persist ("achievementDic" in the record store, "hintNum" in the preferences).
// International edition only: in the Chinese edition the manager removes itself at once.
#include <functional>
#include <string>
#include <vector>

#include "foundation/singleton/Singleton.h"
#include "platform/core/Handle.h"
#include "platform/reactive/Subscription.h"
#include "progression/achievements/AchievementData.h"

class HumanBase;
class ButtonProp;
class Door;
namespace engine {
class GameObject;
}

class AchievementSystem : public Singleton<AchievementSystem> {
public:
    static constexpr int kClaimGems = 2;
    static constexpr int kFullUpgradeLevel = 9;
    static constexpr const char* kLaddersResource = "Settings/Achievements";

    // ---- design data and state ----
    std::vector<AchievementData> achievementList;  // every achievement, from the ladders file
    std::vector<AchievementData> achievementDic;   // the live table, in table order
    engine::Handle<engine::GameObject> hint;       // the badge on the play screen
    int hintNum = 0;
    int lastMoney = 0;
    int lastGems = 0;

    // What resets the skins when the debug control clears achievements; empty: the skin
    // catalogue's own reset (tests put their own here).
    static inline std::function<void()> clearSkinInfo;

    // ---- operations ----
    void AchievementDegreeUP(AchievementType achievementType, int UPExtent);
    void FinishedAchievement(AchievementType type);
    void FinishedAllAchievement(AchievementType type);
    void HintShow(int changeExtent);
    void SaveData();
    void ClearAchievement();
    // The achievement of that type in the table; null once its whole ladder is claimed.
    AchievementData* Find(AchievementType type);

    enum class ClaimResult { NotFinished, NextRung, LadderDone };
    // A row's claim: 2 gems for a finished rung, then the next rung or the end of the ladder.
    ClaimResult Claim(AchievementType type);
    // Shows or hides the badge to match hintNum.
    void SetHint(engine::GameObject* badge);

    // ---- event handlers ----
    void HasPlayerDead(HumanBase* killer, HumanBase* victim);
    void HasButtonDown(HumanBase* presser, ButtonProp* button);
    void HasPlayerRebone(HumanBase* rescued, HumanBase* rescuer);
    void HasPlayerEscape(Door* door, HumanBase* escaper);
    void HasCharacterUpgrade(int level);
    void HasCoinSpent(int balance);
    void HasGemSpent(int balance);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void LoadTable();
    void FillFromList();
    void RefreshBadge();

    bool removed_ = false;
    bool listening_ = false;
    engine::Subscription moneySubscription_, gemSubscription_;
};

// The ladders file's text read into achievements; false with `error` naming the file and field.
bool ParseAchievementLadders(std::string_view fileName, std::string_view text, std::vector<AchievementData>& out,
                             std::string& error);
// The table as the record store keeps it, and back (false with `error` for a damaged record).
std::string AchievementTableJson(const std::vector<AchievementData>& table);
bool ParseAchievementTable(std::string_view text, std::vector<AchievementData>& out, std::string& error);
