/*
 * Turns game events and falling balances into achievement progress, pays out claims and drives the
 * badge for rewards not yet claimed. Awake loads the ladders and then the saved table, and
 * OnEnable starts listening. The event handlers feed AchievementDegreeUP, which moves the matching
 * entry on and saves. achievementList holds the ladders as designed, achievementDic the player's
 * progress on them, and hintNum the badge's count, which is stored apart in the preferences.
 */
#include "progression/achievements/AchievementSystem.h"

#include <algorithm>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "foundation/settings/GameSetting.h"
#include "foundation/settings/KeyCatalogue.h"
#include "match/camera/EnterScene.h"
#include "match/characters/HumanBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/DataDocument.h"
#include "platform/data/Resources.h"
#include "platform/store/PreferenceStore.h"
#include "progression/models/SkinDataMgr.h"

// ---- creation and activation ----

void AchievementSystem::Awake() {
    if (EnterScene::IsChinese().Value()) {
        // Makes OnEnable return before it adds a listener, should it still be called on this
        // object.
        removed_ = true;
        world().Destroy(this);
        return;
    }
    // A list that is already filled is kept and the resource is not read. A missing or faulty file
    // is logged and leaves the list empty.
    if (achievementList.empty()) {
        const std::string file = std::string(kLaddersResource) + ".json";
        std::string error;
        const auto text = engine::resources::LoadText(kLaddersResource);
        if (!text) engine::log::Writef("achievements: %s is missing; no achievements", file.c_str());
        else if (!ParseAchievementLadders(file, *text, achievementList, error)) engine::log::Writef("achievements: %s", error.c_str());
    }
    // The ladders must be in place by now, because LoadTable copies them when there is no usable
    // table.
    LoadTable();
    hintNum = engine::Preferences().GetInt(PrefKeys::hintNum.name, PrefKeys::hintNum.defaultValue);
}

void AchievementSystem::LoadTable() {
    const std::string text = engine::Records().Load(RecordKeys::achievementDic, "");
    std::string error;
    achievementDic.clear();
    // An empty text means nothing was saved yet, which is not damage, so it goes straight to
    // FillFromList.
    if (!text.empty() && !ParseAchievementTable(text, achievementDic, error)) {
        // A damaged record is kept aside under another key, so nothing is lost for good.
        engine::log::Writef("achievements: record \"achievementDic\" %s; kept as \"achievementDic.damaged\", starting over",
                            error.c_str());
        // The copy has to be written before FillFromList runs, as its SaveData overwrites the
        // original record.
        engine::Records().Save(std::string(RecordKeys::achievementDic) + ".damaged", text);
        achievementDic.clear();
    }
    if (achievementDic.empty()) FillFromList();
}

void AchievementSystem::FillFromList() {
    achievementDic = achievementList;
    SaveData();
}

void AchievementSystem::OnEnable() {
    // listening_ pairs every set of added listeners with one removal; a second registration could
    // count an event twice.
    if (removed_ || listening_) return;
    listening_ = true;
    EventCenter::AddListener(GameEvents::PlayerDead, this, &AchievementSystem::HasPlayerDead);
    EventCenter::AddListener(GameEvents::ButtonDown, this, &AchievementSystem::HasButtonDown);
    EventCenter::AddListener(GameEvents::PlayerRebone, this, &AchievementSystem::HasPlayerRebone);
    EventCenter::AddListener(GameEvents::PlayerGoOut, this, &AchievementSystem::HasPlayerEscape);
    EventCenter::AddListener(GameEvents::CharcterUpgrade, this, &AchievementSystem::HasCharacterUpgrade);
    // Called at once with the current balances, which records them.
    moneySubscription_ = GameSetting::Money().Property.Subscribe([this](const int& v) { HasCoinSpent(v); });
    gemSubscription_ = GameSetting::Coin().Property.Subscribe([this](const int& v) { HasGemSpent(v); });
    // Leaves the count alone and only brings the badge in line with it.
    HintShow(0);
}

void AchievementSystem::OnDisable() {
    if (!listening_) return;
    listening_ = false;
    EventCenter::RemoveListener(GameEvents::PlayerDead, this, &AchievementSystem::HasPlayerDead);
    EventCenter::RemoveListener(GameEvents::ButtonDown, this, &AchievementSystem::HasButtonDown);
    EventCenter::RemoveListener(GameEvents::PlayerRebone, this, &AchievementSystem::HasPlayerRebone);
    EventCenter::RemoveListener(GameEvents::PlayerGoOut, this, &AchievementSystem::HasPlayerEscape);
    EventCenter::RemoveListener(GameEvents::CharcterUpgrade, this, &AchievementSystem::HasCharacterUpgrade);
    // The callbacks captured `this`, so the subscriptions are dropped together with the listeners.
    moneySubscription_ = {};
    gemSubscription_ = {};
    engine::Preferences().SetInt(PrefKeys::hintNum.name, hintNum);
}

// ---- progress ----

AchievementData* AchievementSystem::Find(AchievementType type) {
    // The pointer leads into achievementDic, so erasing from or refilling the vector makes it
    // stale. A type whose ladder is complete has no entry and gives nullptr, which callers take as
    // nothing to do.
    for (AchievementData& a : achievementDic)
        if (a.achievementName == type) return &a;
    return nullptr;
}

void AchievementSystem::AchievementDegreeUP(AchievementType type, int amount) {
    AchievementData* a = Find(type);
    if (!a) return;
    const int target = a->CurTarget();
    // Surplus is dropped, not carried to the next rung: at 8 of 10, an amount of 5 gives 10.
    // ReadLadder admits only targets above 0, which keeps the clamp's range valid.
    a->curNum = std::clamp(a->curNum + amount, 0, target);
    engine::log::Writef("achievement %s: %d / %d", std::string(AchievementTypeName(type)).c_str(), a->curNum, target);
    // The isFinished test raises the hint once per rung, although further events may arrive while
    // the count sits at the target.
    if (!a->isFinished && a->curNum >= target) {
        a->isFinished = true;
        HintShow(1);
    }
    SaveData();
}

// Does not look for the ladder's end; Claim comes here only when another rung follows.
void AchievementSystem::FinishedAchievement(AchievementType type) {
    AchievementData* a = Find(type);
    if (!a) return;
    ++a->curLevel;
    a->curNum = 0;
    a->isFinished = false;
    SaveData();
}

// With its entry gone, Find returns nullptr for the type, so later events no longer count towards
// it.
void AchievementSystem::FinishedAllAchievement(AchievementType type) {
    std::erase_if(achievementDic, [type](const AchievementData& a) { return a.achievementName == type; });
    SaveData();
}

AchievementSystem::ClaimResult AchievementSystem::Claim(AchievementType type) {
    AchievementData* a = Find(type);
    if (!a || !a->isFinished) return ClaimResult::NotFinished;
    // With three targets, curLevel 2 is the last rung, as 2 + 1 equals 3. This is worked out
    // before FinishedAllAchievement erases the entry and leaves `a` dangling.
    const bool lastRung = a->curLevel + 1 == static_cast<int>(a->targetLevels.size());
    // The gems go to the balance that HasGemSpent watches; a rise is only recorded there, so a
    // reward does not count as spending.
    GameSetting::Coin().SetValue(GameSetting::Coin().Value() + kClaimGems);
    if (lastRung) FinishedAllAchievement(type);
    else FinishedAchievement(type);
    // Takes back the 1 that AchievementDegreeUP added when this rung was reached.
    HintShow(-1);
    SaveData();
    engine::log::Writef("achievement %s claimed: %d gems%s", std::string(AchievementTypeName(type)).c_str(), kClaimGems,
                        lastRung ? ", ladder complete" : "");
    return lastRung ? ClaimResult::LadderDone : ClaimResult::NextRung;
}

// The count is written on every change: the system lives as long as the game, so nothing
// later would save it. A claim never takes it below zero (a count lost with a damaged or
// cleared store would otherwise hide the badge for the next completed achievement).
void AchievementSystem::HintShow(int changeExtent) {
    const int count = std::max(hintNum + changeExtent, 0);
    if (count != hintNum) {
        hintNum = count;
        engine::Preferences().SetInt(PrefKeys::hintNum.name, hintNum);
    }
    RefreshBadge();
}

void AchievementSystem::SetHint(engine::GameObject* badge) {
    // A null badge is allowed and simply ends the updates; a new one is set to the current count
    // at once.
    hint = badge;
    RefreshBadge();
}

void AchievementSystem::RefreshBadge() {
    if (!hint) return;
    const bool shown = hintNum > 0;
    // SetActive is called only when the state really changes, as this runs after every hint, even
    // one that left the count alone.
    if (hint->activeSelf() != shown) hint->SetActive(shown);
}

void AchievementSystem::SaveData() { engine::Records().Save(RecordKeys::achievementDic, AchievementTableJson(achievementDic)); }

void AchievementSystem::ClearAchievement() {
    achievementDic.clear();
    // Each entry is copied, so resetting it leaves achievementList untouched. Building from that
    // list also brings back ladders already completed and removed from achievementDic.
    for (AchievementData a : achievementList) {
        a.isFinished = false;
        a.curLevel = 0;
        a.curNum = 0;
        achievementDic.push_back(std::move(a));
    }
    hintNum = 0;
    RefreshBadge();
    engine::Preferences().SetInt(PrefKeys::hintNum.name, hintNum);
    SaveData();
    // When set, this callback takes the place of the SkinDataMgr singleton.
    if (clearSkinInfo) clearSkinInfo();
    else SkinDataMgr::Instance()->ClearSkinInfo();
}

// ---- what counts ----

void AchievementSystem::HasPlayerDead(HumanBase* killer, HumanBase*) {
    // Only kills made by the player's own character while it is a zombie count; a death with no
    // killer is passed over.
    if (killer && killer->IsMe() && killer->IsZombie()) AchievementDegreeUP(AchievementType::KillTarget, 1);
}

void AchievementSystem::HasButtonDown(HumanBase* presser, ButtonProp*) {
    if (presser && presser->IsMe()) AchievementDegreeUP(AchievementType::TouchButtonTarget, 1);
}

void AchievementSystem::HasPlayerRebone(HumanBase*, HumanBase* rescuer) {
    // The credit goes to the second character of the event, the rescuer; the first is not looked
    // at.
    if (rescuer && rescuer->IsMe()) AchievementDegreeUP(AchievementType::HelpTarget, 1);
}

void AchievementSystem::HasPlayerEscape(Door*, HumanBase* escaper) {
    if (escaper && escaper->IsMe()) AchievementDegreeUP(AchievementType::EscapeTarget, 1);
}

void AchievementSystem::HasCharacterUpgrade(int level) {
    // Every upgrade counts here, and the one that reaches kFullUpgradeLevel counts for both types.
    AchievementDegreeUP(AchievementType::UpgradeTarget, 1);
    if (level == kFullUpgradeLevel) AchievementDegreeUP(AchievementType::UpgradeFullTarget, 1);
}

// A balance of 0 counts as "none seen yet": the next balance is only recorded.
void AchievementSystem::HasCoinSpent(int balance) {
    // Only a fall counts, by its size: from 500 to 380 adds 120, while from 380 to 450 just
    // updates lastMoney.
    if (lastMoney != 0 && balance < lastMoney) AchievementDegreeUP(AchievementType::CoinSpentTarget, lastMoney - balance);
    lastMoney = balance;
}

void AchievementSystem::HasGemSpent(int balance) {
    // Works as for coins, with its own last balance so that the two currencies never mix.
    if (lastGems != 0 && balance < lastGems) AchievementDegreeUP(AchievementType::GemSpentTarger, lastGems - balance);
    lastGems = balance;
}
