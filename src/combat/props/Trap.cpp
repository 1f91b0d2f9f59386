/*
 * Catches one survivor, holds it for trappingTime seconds and then gives the trap object back to
 * the pool. Init arms the trap, OnTriggerEnter chooses the survivor and starts the hold, Update
 * counts the time, and UnlockTrap undoes the effects on the survivor. While armed, both holding_
 * and released_ are false; Update acts only while holding_ is set, and released_ lets the release
 * run once per Init.
 */
#include "combat/props/Trap.h"

#include "combat/props/PropTargets.h"
#include "match/attributes/AnimControl.h"
#include "match/characters/HumanBase.h"
#include "match/controller/MatchPuppet.h"
#include "match/controller/MatchTimeline.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"

void Trap::Init(HumanBase* human) {
    // A trap from the pool starts over: armed, holding nobody.
    master = human;
    target = {};
    holding_ = false;
    released_ = false;
    held_ = 0;
    // OnTrapping switched the collider off during the previous hold, so a reused trap would never
    // fire without this.
    if (auto* coll = gameObject().GetComponent<engine::Collider>()) coll->SetEnabled(true);
    animator = gameObject().GetComponentInChildren<engine::Animator>();
    trapHint.Create(world());
}

void Trap::OnTriggerEnter(engine::Collider& other) {
    if (holding_ || released_ || match_puppet::Active() || !other.CompareTag("Player")) return;
    HumanBase* survivor = other.gameObject().GetComponentInParent<HumanBase>();
    if (!survivor || !survivor->IsHuman() || survivor == master.Get() || survivor->IsDead) return;
    engine::log::Write("knock");
    target = survivor;
    survivor->SetSpeedMul(0);
    if (survivor->animControl) survivor->animControl->SetMaterial(1);  // a held survivor is always seen
    FireOnBoth("EnterTrap");
    MatchTimeline::RecordInMatch(MatchEventKind::TrapHold, survivor, master.Get());
    OnTrapping();
}

void Trap::OnTrapping() {
    // It holds one survivor only.
    if (auto* coll = gameObject().GetComponent<engine::Collider>()) coll->SetEnabled(false);
    holding_ = true;
    held_ = 0;
}

void Trap::Update() {
    if (!holding_) return;
    held_ += world().time().deltaTime;
    HumanBase* killer = master.Get();
    HumanBase* survivor = target.Get();
    if (killer && survivor) {
        // Runs on every frame of the hold, so PropTargets::Add is called repeatedly for the same
        // pair; UnlockTrap makes the matching Remove.
        if (killer->IsMe())
            TrapHintShow();
        else
            PropTargets::Add(*killer, *survivor);
    }
    // If the survivor disappears during the hold, the count still runs out and the trap still goes
    // back to the pool.
    if (held_ < trappingTime) return;
    holding_ = false;
    FireOnBoth("UnlockTrap");
    UnlockTrap();
}

void Trap::UnlockTrap() {
    // A second call stops here, so the object is returned to the pool once per hold.
    if (released_) return;
    released_ = true;
    HumanBase* killer = master.Get();
    if (HumanBase* survivor = target.Get()) {
        if (survivor->animControl) survivor->animControl->SetValue("ExitTrap");
        survivor->SetSpeedMul(1);
        // The see-through material comes back only on the screen of a player killer who has not
        // discovered the survivor.
        if (killer && killer->IsMe() && !survivor->BeDiscovered && survivor->animControl)
            survivor->animControl->SetMaterial(0);
        if (killer && !killer->IsMe()) PropTargets::Remove(*killer, *survivor);
        MatchTimeline::RecordInMatch(MatchEventKind::TrapRelease, survivor);
    }
    trapHint.Destroy(world());
    world().pool().Return(&gameObject());
}

void Trap::OnDestroy() { trapHint.Destroy(world()); }

void Trap::TrapHintShow() {
    HumanBase* killer = master.Get();
    if (killer) trapHint.Show(world(), transform().position(), killer->Position());
}

void Trap::FireOnBoth(const char* trigger) {
    if (HumanBase* survivor = target.Get(); survivor && survivor->animControl) survivor->animControl->SetValue(trigger);
    if (animator) animator->SetTrigger(trigger);
}
