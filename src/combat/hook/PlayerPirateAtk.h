#pragma once
// The hook-throwing killer's judge: the melee swing, plus a ranged skill. When a survivor the
// killer goes for is nearer than skillRadius and within BaseViewAngle of its facing, it charges
// for ChargeTimer's time (real time) while the aiming marker "FrontSight" shrinks over the
// victim; then it faces the victim and throws the hook 8 units straight ahead, standing still
// until the hook is back. Losing the victim while charging starts the charge over. After a
// throw the skill rests for CDTimer's time (real time, counted from the throw).
//
// The hook at rest is the first Hook below the killer; a killer model without one gets the
// weapon rig (a Shooter with a Hook, "Templates/HookWeapon") when the judge is made, with the
// aiming marker: building them at the first attack check allocated in the middle of play.
#include "combat/judges/PlayerNormalAttack.h"
#include "foundation/timers/MyTimer.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine
class Hook;

class PlayerPirateAtk : public PlayerNormalAttack {
public:
    static constexpr float kHookLength = 8.0f;
    static constexpr float kAttackDuration = 2.0f;
    static constexpr float kMarkerHeight = 2.0f;
    static constexpr float kMarkerShrink = 0.7f;  // the marker's whole change of size over a charge
    static constexpr const char* kRigTemplate = "Templates/HookWeapon";
    static constexpr const char* kMarkerTemplate = "Templates/FrontSight";

    MyTimer CDTimer;           // skill cooldown (created finished)
    MyTimer ChargeTimer;       // charge before a throw
    float skillRadius = 2.5f;  // a survivor nearer than this starts the charge
    engine::Handle<Hook> hook; // the hook at rest on the weapon
    engine::Handle<engine::GameObject> frontSight;
    engine::MeshRenderer* mr_frontSignt = nullptr;
    engine::Vector3 initScale;

    PlayerPirateAtk(HumanBase* owner, float cooldownSeconds, float skillRange, float skillCooldown, float chargeSeconds)
        : PlayerNormalAttack(owner, cooldownSeconds), CDTimer(skillCooldown), ChargeTimer(chargeSeconds), skillRadius(skillRange) {
        CDTimer.SetFinish();
        FindMarker();
        // A rig made here stays out of sight until the first attack check shows it, as it did
        // when that check made it.
        if (FindHook() && rigBuilt_) ShowHook(false);
    }

    void UpdateAttackJudge() override;
    void LaunchSkill(Hook& atRest, float hookLength, engine::Vector3 dir, float atkDurTime);

    bool charging() const { return charging_; }

private:
    void FindMarker();
    Hook* FindHook();
    // Real seconds since the judge last ran (the judge is not called while its owner stands
    // still, and the cooldown counts from the throw).
    float RealDelta();
    bool SkillApplies(const HumanBase* target) const;
    void ResetCharge();
    void Charge(const HumanBase& target, float dt);
    void Throw(Hook& atRest, const HumanBase& target);
    void ShowHook(bool shown);
    void ShowMarker(bool shown);

    double lastRealTime_ = -1;
    // The marker and the weapon rig are looked for (and made) once: a level without their
    // templates plays the melee alone.
    bool markerTried_ = false;
    bool rigTried_ = false;
    bool rigBuilt_ = false;  // from the template, not found on the model
    bool charging_ = false;
};
