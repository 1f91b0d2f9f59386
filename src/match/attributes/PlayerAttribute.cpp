/*
 * Reads the stored upgrade levels, turns them into bonuses and adds these to the character's start
 * values. Start finds the components, zeroes the bonus value, fills it through InitDeltaPara and
 * then subscribes SetAttribute to it. From there on, changing _deltaPara is enough to refresh the
 * character's parameters.
 */
#include "match/attributes/PlayerAttribute.h"

#include "foundation/settings/KeyCatalogue.h"
#include "match/characters/HumanBase.h"
#include "platform/core/GameObject.h"
#include "platform/store/PreferenceStore.h"
#include "match/characters/CharacterModel.h"

namespace {

constexpr float kSpeedPerLevel = 0.12667f;
constexpr int kFullStepLevels = 6;
constexpr float kSpeedAtFullSteps = 0.76002f;  // 6 full steps, as tuned
constexpr float kHelpPerLevel = 0.15f;
constexpr float kAttackAnglePerLevel = 1.6667f;
constexpr float kMaxViewPerLevel = 0.16667f;
constexpr float kMinViewPerLevel = 0.07778f;

// A level that was never stored reads as 0 and so gives no bonus.
int StoredInt(std::string_view key) { return engine::Preferences().GetInt(key, 0); }

}  // namespace

float PlayerAttribute::ChangeSpeed(int level) {
    if (level <= kFullStepLevels) return static_cast<float>(level) * kSpeedPerLevel;
    // Level 8 gives 2 * 0.12667 * 0.5 + 0.76002 = 0.88669. Both branches agree at level 6, so the
    // bonus has no jump there.
    return static_cast<float>(level - kFullStepLevels) * kSpeedPerLevel * 0.5f + kSpeedAtFullSteps;
}

void PlayerAttribute::Start() {
    humanBase = gameObject().GetComponent<HumanBase>();
    modelsGroup = gameObject().GetComponent<CharacterModel>();
    Player_Parameter zero;
    zero.Reset();
    _deltaPara.SetValue(zero);
    InitDeltaPara();
    // Subscribed after the filling, so the intermediate all-zero bonus is never applied.
    Own(_deltaPara.Subscribe([this](const Player_Parameter&) { SetAttribute(); }));
}

void PlayerAttribute::InitDeltaPara() {
    const int h = StoredInt(PrefKeys::HumanIndex.name);
    const int k = StoredInt(PrefKeys::KillerIndex.name);
    // One level feeds three killer bonuses: level 3 adds about 5 to the attack angle, 0.5 to the
    // maximum view radius and 0.233 to the minimum.
    const int range = StoredInt(PrefKeys::P_Range.Key(k));
    // Starts from the current value so that fields without an upgrade here, such as the attack
    // distance, are carried over.
    Player_Parameter bonus = _deltaPara.Value();
    bonus.Human_BaseSpeed = ChangeSpeed(StoredInt(PrefKeys::P_Speed.Key(h)));
    bonus.Help_BaseSpeed = kHelpPerLevel * static_cast<float>(StoredInt(PrefKeys::P_Help_Speed.Key(h)));
    bonus.Kill_BaseSpeed = ChangeSpeed(StoredInt(PrefKeys::P_Speed2.Key(k)));
    bonus.BaseAttackAngle = kAttackAnglePerLevel * static_cast<float>(range);
    bonus.BaseMaxViewRadius = kMaxViewPerLevel * static_cast<float>(range);
    bonus.BaseMinViewRadius = kMinViewPerLevel * static_cast<float>(range);
    _deltaPara.SetValue(bonus);
}

void PlayerAttribute::SetAttribute() {
    if (!humanBase) return;
    const Player_Parameter& base = _startParameter;
    const Player_Parameter& bonus = _deltaPara.Value();
    Player_Parameter& p = humanBase->p_Para;
    // Each sum starts again from the base value, never from p_Para itself, so repeated calls do
    // not stack the bonuses.
    p.Kill_BaseSpeed = base.Kill_BaseSpeed + bonus.Kill_BaseSpeed;
    p.BaseAttackDistance = base.BaseAttackDistance + bonus.BaseAttackDistance;
    p.BaseAttackDeltaTime = base.BaseAttackDeltaTime + bonus.BaseAttackDeltaTime;
    p.BaseAttackAngle = base.BaseAttackAngle + bonus.BaseAttackAngle;
    p.Human_BaseSpeed = base.Human_BaseSpeed + bonus.Human_BaseSpeed;
    p.Help_BaseSpeed = base.Help_BaseSpeed + bonus.Help_BaseSpeed;
    p.BaseViewAngle = base.BaseViewAngle + bonus.BaseViewAngle;
    p.BaseMaxViewRadius = base.BaseMaxViewRadius + bonus.BaseMaxViewRadius;
    p.BaseMinViewRadius = base.BaseMinViewRadius + bonus.BaseMinViewRadius;
}
