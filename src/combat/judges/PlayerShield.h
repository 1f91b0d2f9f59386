#pragma once
// The riot shield of some survivor models: it absorbs exactly one killing blow. On the
// killer's swing at its owner it adds a hit point before the blow lands (0.2 s later), so the
// blow only takes that point back; the owner turns to the killer and blocks. Later blows land.
//
// It hears "WillKillPlayer" and "Damage" from its creation to its destruction.
#include "match/characters/IPlayerAttackJudge.h"

class PlayerShield : public IPlayerAttackJudge {
public:
    int size = 1;            // blows still absorbed
    float turnTimer = 0.3f;  // seconds to turn towards the killer

    PlayerShield(HumanBase* owner, int blows, float turnSeconds);
    ~PlayerShield() override;

    void WillKillPlayerListener(HumanBase* victim);
    void DamageListener(HumanBase* victim);
};
