/*
 * Runs a ranged skill on top of the melee swing, one step per attack check. A check goes through
 * cooldown, target test, charge and throw in that order, and the first stage still pending ends
 * it, so a timer that runs out takes effect at the next check. The two timers carry the progress
 * between checks, and a throw restarts both. The throw also stops the killer; Hook::Arrived
 * releases it once the flying copy is back.
 */
#include "combat/hook/PlayerPirateAtk.h"

#include "combat/hook/Hook.h"
#include "match/ai/AIChase.h"
#include "match/attributes/AnimControl.h"
#include "match/characters/HumanBase.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/render/MeshRenderer.h"

namespace {
// The weapon rig hangs in front of the killer's chest, clear of its own body.
const engine::Vector3 kRigOffset{0, 0.9f, 0.4f};
}  // namespace

void PlayerPirateAtk::UpdateAttackJudge() {
    if (!human || human->IsHuman()) return;
    FindMarker();
    PlayerNormalAttack::UpdateAttackJudge();
    // Taken before the early returns below, so time spent cooling down or without a target is not
    // added to a later step.
    const float dt = RealDelta();
    Hook* atRest = FindHook();
    if (!CDTimer.IsFinish) {
        CDTimer.OnUpdate(dt);
        // Repeated at each check of the cooldown, because Hook::Arrived switches the hook at rest
        // back on when the flight ends.
        ShowHook(false);
        return;
    }
    ShowHook(true);
    const int nearest = AIChase::FindNearIndex(human->Position(), human->targets);
    const HumanBase* target = nearest >= 0 ? human->targets[static_cast<std::size_t>(nearest)].Get() : nullptr;
    if (!SkillApplies(target)) {
        ResetCharge();
        return;
    }
    if (!ChargeTimer.IsFinish) {
        Charge(*target, dt);
        return;
    }
    if (atRest) Throw(*atRest, *target);
}

float PlayerPirateAtk::RealDelta() {
    const double now = human->world().time().unscaledTime;
    // The first call has no earlier time and uses the frame's own delta. After that a gap counts
    // in full: runs at 10.0 s and 12.0 s give 2 s.
    const float dt = lastRealTime_ < 0 ? human->world().time().unscaledDeltaTime : static_cast<float>(now - lastRealTime_);
    lastRealTime_ = now;
    return dt;
}

bool PlayerPirateAtk::SkillApplies(const HumanBase* target) const {
    if (!target) return false;
    const engine::Vector3 to = target->Position() - human->Position();
    // The distance limit is exclusive and the angle limit inclusive: with a radius of 2.5, a
    // survivor at exactly 2.5 does not start the charge.
    return to.Magnitude() < skillRadius && engine::Vector3::Angle(human->transform().forward(), to) <= human->p_Para.BaseViewAngle;
}

void PlayerPirateAtk::ResetCharge() {
    charging_ = false;
    ChargeTimer.ReStart();
    if (human->animControl) {
        human->animControl->SetValue("ExitMotion", true);
        human->animControl->SetValue("ChargeStatus", false);
    }
    ShowMarker(false);
    if (engine::GameObject* marker = frontSight.Get()) marker->transform().SetLocalScale(initScale);
}

void PlayerPirateAtk::Charge(const HumanBase& target, float dt) {
    charging_ = true;
    if (human->animControl) {
        human->animControl->SetValue("ExitMotion", false);
        human->animControl->SetValue("ChargeStatus", true);
    }
    // Advanced before the marker is looked at, so the charge completes even without one.
    ChargeTimer.OnUpdate(dt);
    engine::GameObject* marker = frontSight.Get();
    if (!marker) return;
    ShowMarker(true);
    marker->transform().SetPosition(target.Position() + engine::Vector3::Up() * kMarkerHeight);
    const engine::Vector3 goal = initScale * 0.5f;
    const engine::Vector3 now = marker->transform().localScale();
    const engine::Vector3 step = goal - now;
    // The share of kMarkerShrink for this step: a 2 s charge and a dt of 0.02 give 0.007. From a
    // scale of (1, 1, 1) the way to half size is 0.866 long, so a full charge covers 0.7 of it and
    // ends near 0.6 per axis.
    const float most = kMarkerShrink * dt / ChargeTimer.DurationTime;
    const float length = step.Magnitude();
    // Landing on the goal when it is within reach prevents overshooting and a division by a zero
    // length.
    marker->transform().SetLocalScale(length <= most ? goal : now + step * (most / length));
}

void PlayerPirateAtk::Throw(Hook& atRest, const HumanBase& target) {
    charging_ = false;
    const engine::Vector3 to = target.Position() - human->Position();
    // Turning comes first because the next line throws along the new forward. A victim on the same
    // spot gives no direction, so the facing is kept.
    if (to.SqrMagnitude() > 1e-8f) human->transform().SetRotation(engine::Quaternion::LookRotation(to.Normalized()));
    LaunchSkill(atRest, kHookLength, human->transform().forward(), kAttackDuration);
    ChargeTimer.ReStart();
    CDTimer.ReStart();
    human->SetSpeedMul(0);
    human->SetStop(true);
    ShowMarker(false);
    if (engine::GameObject* marker = frontSight.Get()) marker->transform().SetLocalScale(initScale);
}

void PlayerPirateAtk::LaunchSkill(Hook& atRest, float hookLength, engine::Vector3 dir, float atkDurTime) {
    if (human->animControl) {
        // Cleared before the hook fires its "LaunchSkill" trigger; Hook::Arrived sets it again to
        // end the motion.
        human->animControl->SetValue("ExitMotion", false);
        human->animControl->SetValue("ChargeStatus", false);
    }
    atRest.LaunchSkill(human, hookLength, dir, atkDurTime);
}

void PlayerPirateAtk::FindMarker() {
    if (frontSight.Get() || markerTried_) return;
    markerTried_ = true;
    engine::World& world = human->world();
    engine::GameObject* marker = world.Find("FrontSight");
    if (!marker) {
        marker = world.Instantiate(kMarkerTemplate, nullptr, human->Position(), engine::Quaternion::Identity());
        if (!marker) return;
        // The name lets a later judge's Find pick up this marker instead of making another.
        marker->name = "FrontSight";
    }
    frontSight = marker;
    mr_frontSignt = marker->GetComponentInChildren<engine::MeshRenderer>(true);
    // Recorded before any charge shrinks the marker; resets and throws restore this size.
    initScale = marker->transform().localScale();
    ShowMarker(false);
}

Hook* PlayerPirateAtk::FindHook() {
    if (Hook* h = hook.Get()) return h;
    if (rigTried_) return nullptr;
    rigTried_ = true;
    Hook* found = human->gameObject().GetComponentInChildren<Hook>(true);
    if (!found) {
        engine::World& world = human->world();
        engine::GameObject* rig = world.Instantiate(kRigTemplate, &human->transform(), human->Position(), human->transform().rotation());
        if (!rig) return nullptr;
        rig->transform().SetLocalPosition(kRigOffset);
        rig->transform().SetLocalRotation(engine::Quaternion::Identity());
        found = rig->GetComponentInChildren<Hook>(true);
        rigBuilt_ = true;
    }
    // The hook drives the throw's animation itself, so it needs the killer's animator before the
    // first launch.
    if (found && human->animControl) found->pirateAni = human->animControl->Anim();
    hook = found;
    return found;
}

void PlayerPirateAtk::ShowHook(bool shown) {
    Hook* h = hook.Get();
    if (h && h->gameObject().activeSelf() != shown) h->gameObject().SetActive(shown);
}

void PlayerPirateAtk::ShowMarker(bool shown) {
    if (mr_frontSignt && mr_frontSignt->enabled() != shown) mr_frontSignt->SetEnabled(shown);
}
