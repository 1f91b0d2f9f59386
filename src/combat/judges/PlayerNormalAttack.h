#pragma once
// The killer's melee swing. Every frame it picks the nearest living survivor the vision cone
// sees (an AI killer homes in on it); once the cooldown allows, a survivor within reach and
// within BaseAttackAngle of the killer's facing is struck: "WillKillPlayer" at once, the
// catch 0.2 s later. The killer stands still for 1.25 s, then walks at 40 % until 2.45 s
// after the swing.
//
// The kill sequence runs on delayed calls that outlive a replaced judge.
#include "match/characters/IPlayerAttackJudge.h"
#include "platform/core/Handle.h"

class PlayerNormalAttack : public IPlayerAttackJudge {
public:
    static constexpr float kDelayDeadTime = 0.2f;      // swing to catch
    static constexpr float kDeadSpeedMul = 0.4f;       // speed while recovering
    static constexpr float kStandStillSeconds = 1.25f; // from the swing
    static constexpr float kRecoverSeconds = 2.25f;    // from the catch, back to full speed
    static constexpr int kSwingSound = 3;
    static constexpr int kBladeHitSound = 4;
    static constexpr int kChainsawHitSound = 11;

    engine::Handle<HumanBase> killTarget;  // the survivor being struck

    PlayerNormalAttack(HumanBase* owner, float cooldownSeconds) : IPlayerAttackJudge(owner, cooldownSeconds) {}

    void UpdateAttackJudge() override;

    // Whether `target` is within the owner's reach and attack wedge now.
    bool InReach(const HumanBase& target) const;

private:
    void Strike(HumanBase* target);
};
