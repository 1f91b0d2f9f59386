#pragma once
// A character's attack behaviour: a small plain object (not a scene component) that its
// controller steps once per frame; the judge decides whether an attack happens now and carries
// it out. The character owns its judge (HumanBase::attackJudge) and replaces it when its model
// changes weapon.
//
// The kinds are chosen by name (MakeAttackJudge in combat/judges/AttackJudges.h): "gun" the
// shotgun, "dun" the riot shield, "hook" the hook thrower, anything else the killer's melee
// swing.
#include "foundation/timers/MyTimer.h"

class HumanBase;

class IPlayerAttackJudge {
public:
    HumanBase* human = nullptr;  // the owner; the owner outlives its judge
    // Cooldown between two attacks; created finished, so the first attack may come at once.
    MyTimer AttackDeltaTimer;

    IPlayerAttackJudge() { AttackDeltaTimer.SetFinish(); }
    IPlayerAttackJudge(HumanBase* owner, float cooldownSeconds) : human(owner), AttackDeltaTimer(cooldownSeconds) {
        AttackDeltaTimer.SetFinish();
    }
    virtual ~IPlayerAttackJudge() = default;
    IPlayerAttackJudge(const IPlayerAttackJudge&) = delete;
    IPlayerAttackJudge& operator=(const IPlayerAttackJudge&) = delete;

    // Called every frame by the player's and the AI's controllers while the character may act.
    virtual void UpdateAttackJudge() {}
};
