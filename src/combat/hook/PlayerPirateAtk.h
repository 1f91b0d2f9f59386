#pragma once
// The hook-throwing killer's judge: the melee swing, plus a ranged skill that charges on a
// near survivor in front and throws a hook that drags it back.
//
// Present, simplest form: the melee swing only (it behaves as PlayerNormalAttack); the skill
// values are kept for when the hook, its chain and the aiming marker come.
#include "combat/judges/PlayerNormalAttack.h"
#include "foundation/timers/MyTimer.h"

class PlayerPirateAtk : public PlayerNormalAttack {
public:
    MyTimer CDTimer;           // skill cooldown (created finished)
    MyTimer ChargeTimer;       // charge before a throw
    float skillRadius = 2.5f;  // a survivor nearer than this starts the charge

    PlayerPirateAtk(HumanBase* owner, float cooldownSeconds, float skillRange, float skillCooldown, float chargeSeconds)
        : PlayerNormalAttack(owner, cooldownSeconds), CDTimer(skillCooldown), ChargeTimer(chargeSeconds), skillRadius(skillRange) {
        CDTimer.SetFinish();
    }
};
