/*
 * Fires the shotgun by itself: UpdateAttackJudge runs the reload and tests for a killer in range,
 * and Fire starts a turn whose end callback stuns, plays the sound and effect, and animates.
 */
#include "combat/judges/PlayerGun.h"

#include "combat/audio/AudioManager.h"
#include "combat/judges/TurnTowards.h"
#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "match/attributes/AnimControl.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "match/input/InputManager.h"
#include "match/reveal/ZombieShowTimer.h"

void PlayerGun::UpdateAttackJudge() {
    if (!human || human->IsZombie()) return;
    AttackDeltaTimer.OnUpdate(GameManager::DeltaTime());
    // Fed after the cooldown has advanced, so the reload sound comes in the same frame in which
    // the timer finishes.
    signedTimer.OnUpdate(AttackDeltaTimer.IsFinish);
    if (signedTimer.IsPressDown && human->IsMe()) AudioManager::Instance()->PlayAudio(kReloadSound);
    HumanBase* killer = ZombieShowTimer::ZombiePlayer;
    if (!AttackDeltaTimer.IsFinish || !human->BeDiscovered || !killer) return;
    if (engine::Vector3::Distance(human->Position(), killer->Position()) >= distance) return;
    Fire(killer);
}

void PlayerGun::Fire(HumanBase* killer) {
    // The cooldown restarts before the turn, not at the shot, so the frames spent turning cannot
    // start a second one.
    AttackDeltaTimer.ReStart();
    HumanBase* owner = human;
    if (owner->IsMe()) {
        InputManager::OpenTouch = false;
        owner->Invoke(turnTimer, [owner] {
            // An owner who died during the turn keeps touch input closed.
            if (!owner->IsDead) InputManager::OpenTouch = true;
        });
    }
    // The killer may be destroyed during the turn; the handle then yields null and the shot goes
    // off without a stun.
    const engine::Handle<HumanBase> target(killer);
    auto shoot = [owner, target] {
        if (HumanBase* k = target.Get()) GameManager::Instance()->XuanYun(k, kStunSeconds);
        AudioManager::Instance()->PlayAudio(kFireSound);
        EventCenter::Broadcast<HumanBase*>(GameEvents::PlayEffect, owner);
        if (owner->animControl) owner->animControl->SetValue("Attack");
    };
    owner->StartRoutine(TurnTowards(owner, target, turnTimer, shoot));
}
