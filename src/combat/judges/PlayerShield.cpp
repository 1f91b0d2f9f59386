/*
 * Blocks a killing blow by raising the owner's health between the announcement of the swing and
 * its landing. WillKillPlayerListener spends a charge, adds the point and starts the turn;
 * DamageListener frees the owner after a hit survived.
 */
#include "combat/judges/PlayerShield.h"

#include "combat/judges/TurnTowards.h"
#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "match/attributes/AnimControl.h"
#include "match/characters/HumanBase.h"
#include "match/reveal/ZombieShowTimer.h"

PlayerShield::PlayerShield(HumanBase* owner, int blows, float turnSeconds)
    : IPlayerAttackJudge(owner, 0), size(blows), turnTimer(turnSeconds) {
    // The destructor must remove both listeners with the same arguments, as the event centre is
    // given a pointer to this judge.
    EventCenter::AddListener<HumanBase*>(GameEvents::WillKillPlayer, this, &PlayerShield::WillKillPlayerListener);
    EventCenter::AddListener<HumanBase*>(GameEvents::Damage, this, &PlayerShield::DamageListener);
}

PlayerShield::~PlayerShield() {
    EventCenter::RemoveListener<HumanBase*>(GameEvents::WillKillPlayer, this, &PlayerShield::WillKillPlayerListener);
    EventCenter::RemoveListener<HumanBase*>(GameEvents::Damage, this, &PlayerShield::DamageListener);
}

void PlayerShield::WillKillPlayerListener(HumanBase* victim) {
    // With one charge, size goes from 1 to 0 on the first swing, and later swings return here with
    // health unchanged.
    if (!human || victim != human || size <= 0) return;
    --size;
    human->p_Para.Human_Health += 1;
    human->StartRoutine(TurnTowards(human, ZombieShowTimer::ZombiePlayer, turnTimer, {}));
    if (human->animControl) {
        human->animControl->SetValue("AttackIndex", 1.0f);
        human->animControl->SetValue("Attack");
    }
}

void PlayerShield::DamageListener(HumanBase* victim) {
    if (!human || victim != human) return;
    HumanBase* owner = human;
    // Captures the owner instead of this, so the release still works if the judge is replaced
    // within the delay.
    owner->Invoke(kTurnReleaseSeconds, [owner] { owner->SetStop(false); });
}
