/*
 * Runs the killer's attack, from choosing a target to recovering after the swing.
 * UpdateAttackJudge advances the cooldown and picks a target, InReach tests it, and Strike starts
 * the swing and schedules the catch and the two speed changes. The delayed calls capture handles
 * or the owner, not this judge, so they do not depend on its lifetime.
 */
#include "combat/judges/PlayerNormalAttack.h"

#include "combat/audio/AudioManager.h"
#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "match/ai/AIChase.h"
#include "match/attributes/AnimControl.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "match/characters/CharacterModel.h"

namespace {

// Model indices other than 0 and 1 have no hit sound.
void PlayHitSound(const HumanBase& killer) {
    if (!killer.modelsGroup) return;
    if (killer.modelsGroup->index == 0) AudioManager::Instance()->PlayAudio(PlayerNormalAttack::kBladeHitSound);
    if (killer.modelsGroup->index == 1) AudioManager::Instance()->PlayAudio(PlayerNormalAttack::kChainsawHitSound);
}

}  // namespace

void PlayerNormalAttack::UpdateAttackJudge() {
    if (!human || human->IsHuman()) return;
    AttackDeltaTimer.OnUpdate(GameManager::DeltaTime());
    const int nearest = AIChase::FindNearIndex(human->Position(), human->targets);
    // A negative index means that nobody was found; the handle can also be empty if the survivor
    // has been destroyed.
    HumanBase* target = nearest >= 0 ? human->targets[static_cast<std::size_t>(nearest)].Get() : nullptr;
    // Done before the cooldown test, so an AI killer keeps chasing while it cannot strike.
    if (target && !human->IsMe()) human->SetTarget(target->Position());
    if (!AttackDeltaTimer.IsFinish || !target) return;
    if (human->animControl && human->animControl->GetValue("IsClean")) return;
    if (InReach(*target)) Strike(target);
}

bool PlayerNormalAttack::InReach(const HumanBase& target) const {
    const engine::Vector3 own = human->Position();
    const engine::Vector3 to = target.Position();
    return AIChase::IsInRange(own, to, human->p_Para.BaseAttackDistance) &&
           AIChase::IsInAngle(human->transform().forward(), to - own, human->p_Para.BaseAttackAngle);
}

void PlayerNormalAttack::Strike(HumanBase* target) {
    AudioManager::Instance()->PlayAudio(kSwingSound);
    killTarget = target;
    AttackDeltaTimer.ReStart();
    if (human->animControl) human->animControl->SetValue("Attack");
    human->SetSpeedMul(0);
    human->SetStop(true);
    // Sent before the catch is scheduled: PlayerShield uses the gap to add the hit point that the
    // blow will take.
    EventCenter::Broadcast<HumanBase*>(GameEvents::WillKillPlayer, target);

    engine::World& world = human->world();
    const engine::Handle<HumanBase> killer(human);
    const engine::Handle<HumanBase> victim(target);
    // Scheduled on the world with handles, since either character may be gone by then. Without the
    // killer the whole sequence stops; without the victim the hit sound and the recovery still
    // follow.
    world.Invoke(kDelayDeadTime, [&world, killer, victim] {
        HumanBase* k = killer.Get();
        if (!k) return;
        if (HumanBase* v = victim.Get()) v->PlayerDead(k);
        PlayHitSound(*k);
        // Counted from the catch: 0.2 + 2.25 = 2.45 s after the swing. It has to come after the
        // slow-down at 1.25 s, or the 0.4 multiplier would remain.
        world.Invoke(kRecoverSeconds, [killer] {
            if (HumanBase* again = killer.Get()) again->SetSpeedMul(1);
        });
    });
    HumanBase* owner = human;
    human->Invoke(kStandStillSeconds, [owner] {
        owner->SetSpeedMul(kDeadSpeedMul);
        owner->SetStop(false);
    });
}
