/*
 * Chooses the tuning record for the current level and writes it into the match in two steps. The
 * begin step sets the forced side and the AI characters' models; the game step, which needs the
 * killer already chosen, sets the AI killer's attack, the vision values and the AI speed. The
 * killer reveal reaches both through the installed hook, which forwards to the one live instance.
 * Speeds from level 10 on also depend on values kept in the preference store, so computing a speed
 * can write to it.
 */
#include "progression/levels/SceneLevelSetting.h"

#include <algorithm>
#include <vector>

#include "foundation/settings/KeyCatalogue.h"
#include "foundation/singleton/SpawnedSingleton.h"
#include "match/characters/CharacterModel.h"
#include "match/characters/HumanBase.h"
#include "match/characters/PlayerControl.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/store/PreferenceStore.h"
#include "progression/levels/LevelSetting.h"
#include "progression/levels/PlayScreenFlags.h"

namespace {

// Set by Awake and cleared by OnDestroy; Instance() searches or spawns only while it is empty.
engine::Handle<SceneLevelSetting> instance;

// The margins of the AI characters' speed below the player's, by level band, and the hard
// levels' lead over it (every third level from 13 on).
constexpr int kLastEasyLevel = 6;
constexpr int kLastMiddleLevel = 9;
constexpr int kFirstHardLevel = 13;
constexpr float kEasyMargin = 0.15f;
constexpr float kMiddleMargin = 0.1f;
constexpr float kKillerCapturedMargin = 0.1f;
constexpr float kHardSurvivorLead = 0.1f;
constexpr float kHardKillerLead = 0.05f;

// Every character of the loaded scenes, in scene order (the order the match controller keeps).
std::vector<HumanBase*> Characters(const engine::World& world) {
    std::vector<HumanBase*> characters;
    world.FindObjectsOfType<HumanBase>(characters);
    return characters;
}

bool IsPlayerCharacter(const HumanBase* h) { return dynamic_cast<const PlayerControl*>(h) != nullptr; }

// The record store of the capture: the speeds of the player at the first match of a level.
struct SpeedCapture {
    float human;
    float killer;
};

// Stores both speeds when the saved level differs from this one, and otherwise returns the saved
// pair. A player who first meets level 11 at speed 1.0 and retries it at 1.2 is still measured at
// 1.0. One level is remembered at a time, so playing another level from 10 on replaces the
// capture.
SpeedCapture CaptureFor(int level, float humanSpeed, float killerSpeed) {
    engine::IPreferenceStore& prefs = engine::Preferences();
    if (prefs.GetInt(PrefKeys::KaDian.name, PrefKeys::KaDian.defaultValue) != level) {
        prefs.SetInt(PrefKeys::KaDian.name, level);
        prefs.SetFloat(PrefKeys::KaDianSpeedHuman.name, humanSpeed);
        prefs.SetFloat(PrefKeys::KaDianSpeedKiller.name, killerSpeed);
    }
    return {prefs.GetFloat(PrefKeys::KaDianSpeedHuman.name, humanSpeed),
            prefs.GetFloat(PrefKeys::KaDianSpeedKiller.name, killerSpeed)};
}

// What the killer reveal calls; forwards to the live instance.
class InstalledTuning final : public ILevelTuning {
public:
    void ApplyBeginSetting() override {
        if (engine::World::HasCurrent()) SceneLevelSetting::Instance()->ApplyBeginSetting();
    }
    void ApplyGameSetting() override {
        if (engine::World::HasCurrent()) SceneLevelSetting::Instance()->ApplyGameSetting();
    }
};

}  // namespace

SceneLevelSetting* SceneLevelSetting::Instance() {
    if (SceneLevelSetting* live = instance.Get()) return live;
    return FindOrSpawnPersistent<SceneLevelSetting>(kTuningFile);
}

void SceneLevelSetting::Awake() {
    // A newer instance replaces the older one, which would otherwise live on unseen.
    if (SceneLevelSetting* older = instance.Get(); older && older != this) world().Destroy(&older->gameObject());
    instance = this;
    world().MarkPersistent(&gameObject());
    // RecordFor looks in the map alone, so the lists loaded from data have no effect until they
    // are turned into it.
    RebuildOverrides();
}

void SceneLevelSetting::OnDestroy() {
    // The check keeps an older instance, destroyed after a newer one took over, from clearing the
    // newer one's handle.
    if (instance.Get() == this) instance.Reset();
}

void SceneLevelSetting::RebuildOverrides() {
    overriveSetting.clear();
    const std::size_t pairs = std::min(keyData.size(), valueData.size());
    for (std::size_t i = 0; i < pairs; ++i) overriveSetting[keyData[i]] = valueData[i];
}

void SceneLevelSetting::WriteOverrideLists() {
    keyData.clear();
    valueData.clear();
    for (const auto& [level, record] : overriveSetting) {
        keyData.push_back(level);
        valueData.push_back(record);
    }
}

// The reference points into this component, so it must not be kept across RebuildOverrides or a
// change of sceneSetting.
const LevelSaveSetting& SceneLevelSetting::RecordFor(int level) const {
    if (auto found = overriveSetting.find(level); found != overriveSetting.end()) return found->second;
    if (sceneSetting) return *sceneSetting;
    return defaultSetting;
}

void SceneLevelSetting::ApplyBeginSetting() { ApplyBegin(&RecordFor(LevelSetting::Value())); }

void SceneLevelSetting::ApplyBegin(const LevelSaveSetting* ls) {
    if (!ls) return;
    ZombieShowTimer* reveal = world().FindObjectOfType<ZombieShowTimer>();
    if (reveal) {
        reveal->SetZombieIsPlayer = ls->palyerIsZombie;
        reveal->SetZombieIsNotPlayer = ls->palyerIsNotZombie;
    }
    std::size_t aiIndex = 0;
    for (HumanBase* h : Characters(world())) {
        if (IsPlayerCharacter(h)) continue;
        if (aiIndex < ls->aI_Datas.size()) {
            if (CharacterModel* model = h->gameObject().GetComponent<CharacterModel>()) {
                model->index = ls->aI_Datas[aiIndex];
                model->ChooseModelOnce();
            }
        }
        // Counts each AI character, with or without a model component, so that an entry of
        // aI_Datas stays tied to a position in scene order. Characters past the end of the list
        // keep the model they have.
        ++aiIndex;
    }
    // Comes after the record's values so that the side the player chose overrides them. The choice
    // is left standing here; ApplyGameSetting clears it.
    if (reveal && PlayScreenFlags::IsAdsSelect != PlayScreenFlags::kNoSideChoice) {
        reveal->SetZombieIsPlayer = PlayScreenFlags::IsAdsSelect == PlayScreenFlags::kKillerSideChoice;
        reveal->SetZombieIsNotPlayer = PlayScreenFlags::IsAdsSelect == PlayScreenFlags::kSurvivorSideChoice;
    }
}

void SceneLevelSetting::ApplyGameSetting() {
    PlayScreenFlags::IsAdsSelect = PlayScreenFlags::kNoSideChoice;
    // The record goes in before the player check, so the AI killer's attack and vision are set
    // even in a scene without a player.
    ApplySetting(&RecordFor(LevelSetting::Value()));
    // Without a player there is no speed to follow: the AI keep their own.
    if (!FindPlayer()) return;
    // Worked out once, before the loop changes any character. The clamp matters for a very slow
    // player: 0.1 less the 0.15 margin would be -0.05, and becomes 0.
    const float speed = std::clamp(GetSpeed(false), kMinAiSpeed, kMaxAiSpeed);
    engine::log::Writef("关卡 %d: AI 速度 %.3f", LevelSetting::Value(), static_cast<double>(speed));
    for (HumanBase* h : Characters(world())) {
        if (IsPlayerCharacter(h)) continue;
        // Both speeds get the same value, so an AI character's base speed does not depend on which
        // side it is on.
        h->p_Para.Human_BaseSpeed = speed;
        h->p_Para.Kill_BaseSpeed = speed;
        h->ApplyParameter();
    }
}

void SceneLevelSetting::ApplySetting(const LevelSaveSetting* ls) {
    if (!ls) return;
    HumanBase* killer = ZombieShowTimer::ZombiePlayer;
    const std::vector<HumanBase*> characters = Characters(world());
    for (HumanBase* h : characters) {
        // A player who is the killer keeps their own attack values, and with no killer chosen
        // nothing gets past this line.
        if (IsPlayerCharacter(h) || h != killer) continue;
        h->p_Para.BaseAttackAngle = ls->BaseAttackAngle;
        h->p_Para.BaseAttackDeltaTime = ls->BaseAttackDeltaTime;
        h->p_Para.BaseAttackDistance = ls->BaseAttackDistance;
        if (CharacterModel* model = h->gameObject().GetComponent<CharacterModel>()) model->index = ls->ZombieIndex;
    }
    for (HumanBase* h : characters)
        if (!IsPlayerCharacter(h)) h->ApplyParameter();

    ZombieShowTimer* reveal = world().FindObjectOfType<ZombieShowTimer>();
    if (!reveal || !killer) return;
    if (!IsPlayerCharacter(killer)) {
        reveal->SetFieldOfViewData(ls->BaseViewLength, ls->BaseMinViewLength, ls->BaseViewAngle);
    } else {
        // With the player as killer, the view is drawn from the player's own radii and angle in
        // place of the record's.
        const Player_Parameter& own = killer->p_Para;
        reveal->SetFieldOfViewData(own.BaseMaxViewRadius, own.BaseMinViewRadius, own.BaseViewAngle);
    }
}

float SceneLevelSetting::GetSpeed(bool /*isKiller*/) const {
    HumanBase* player = FindPlayer();
    // Without a player the speeds are the defaults of Player_Parameter.
    const Player_Parameter own = player ? player->p_Para : Player_Parameter{};
    const bool playerIsKiller = player && player == ZombieShowTimer::ZombiePlayer;
    return GetSpeed(LevelSetting::Value(), playerIsKiller, own.Human_BaseSpeed, own.Kill_BaseSpeed);
}

float SceneLevelSetting::GetSpeed(int level, bool playerIsKiller, float humanSpeed, float killerSpeed) {
    const float own = playerIsKiller ? killerSpeed : humanSpeed;
    // The early bands follow the player's present speed and leave the capture alone: a speed of
    // 1.0 gives 0.85 up to level 6 and 0.9 up to level 9.
    if (level <= kLastEasyLevel) return own - kEasyMargin;
    if (level <= kLastMiddleLevel) return own - kMiddleMargin;
    const SpeedCapture captured = CaptureFor(level, humanSpeed, killerSpeed);
    // Levels 13, 16 and 19 leave remainder 1; level 10 does too but lies below the first hard
    // level. With captured speeds of 1.0, level 13 gives 1.1 against a survivor and 1.05 against a
    // killer, while level 14 gives 1.0 and 0.9.
    if (level >= kFirstHardLevel && level % 3 == 1)
        return playerIsKiller ? captured.killer + kHardKillerLead : captured.human + kHardSurvivorLead;
    return playerIsKiller ? captured.killer - kKillerCapturedMargin : captured.human;
}

HumanBase* SceneLevelSetting::FindPlayer() {
    if (!engine::World::HasCurrent()) return nullptr;
    return engine::World::Current().FindObjectOfType<PlayerControl>();
}

void InstallLevelTuning() {
    // The hook receives a pointer, so the object is static and outlives every match.
    static InstalledTuning tuning;
    LevelTuningHook::Install(&tuning);
}
