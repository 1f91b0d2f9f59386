#pragma once
// The shotgun of some survivor models. When the killer, seeing its owner, comes closer than
// `distance`, the owner turns to it over `turnTimer` and fires: the killer is stunned for
// 2 s. Then 15 s of match time to reload (the player hears the reload).
#include "match/characters/IPlayerAttackJudge.h"
#include "foundation/timers/SignedTimer.h"

class PlayerGun : public IPlayerAttackJudge {
public:
    static constexpr float kCooldownSeconds = 15.0f;
    static constexpr float kStunSeconds = 2.0f;
    static constexpr int kReloadSound = 10;
    static constexpr int kFireSound = 9;

    float distance = 1.5f;    // trigger distance to the killer
    float turnTimer = 0.2f;   // seconds to turn towards it
    SignedTimer signedTimer;  // rising edge: reloaded

    PlayerGun(HumanBase* owner, float cooldownSeconds, float triggerDistance, float turnSeconds)
        : IPlayerAttackJudge(owner, cooldownSeconds), distance(triggerDistance), turnTimer(turnSeconds) {}

    void UpdateAttackJudge() override;

private:
    void Fire(HumanBase* killer);
};
