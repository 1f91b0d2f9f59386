/*
 * Steps the player's own character once per frame: it turns, walks by touch input, tries windows,
 * runs its attack judge and updates the warning and rescue poses. targetDir is the shared thread:
 * Steer, the escape walk and HelpAnimation write it, and Turn, which runs before them, rotates
 * towards it on the following frame. Nothing after the base update runs while the character is
 * stopped or caught, the match is frozen or it is placed from outside.
 */
#include "match/characters/PlayerControl.h"

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "match/ai/PropUse.h"
#include "foundation/settings/DebugSettings.h"
#include "match/attributes/AnimControl.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchPuppet.h"
#include "match/input/InputManager.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/math/Mathf.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavAgent.h"
#include "platform/navigation/NavLink.h"
#include "platform/physics/Physics.h"

namespace {

constexpr float kStoppedMatch = 0.01f;
constexpr float kTurnRate = 30;         // facing blend per second (fixed view)
constexpr float kCloseViewTurnRate = 0.3f;
constexpr float kHelpStillSpeed = 0.3f;


}  // namespace

void PlayerControl::Awake() {
    HumanBase::Awake();
    Instance = this;
    // Starts as the current facing, so Turn has nothing to correct before the first touch.
    targetDir = transform().forward();
    if (engine::Transform* effect = transform().Find("PlayerEffect")) PlayerEffect = &effect->gameObject();
}

void PlayerControl::Start() { HumanBase::Start(); }

void PlayerControl::OnEnable() {
    EventCenter::AddListener<HumanBase*>(GameEvents::ZombieShow, this, &PlayerControl::ZombieShowListener);
}

void PlayerControl::OnDisable() {
    if (attackJudge) attackJudge->UpdateAttackJudge();
    EventCenter::RemoveListener<HumanBase*>(GameEvents::ZombieShow, this, &PlayerControl::ZombieShowListener);
}

void PlayerControl::OnDestroy() {
    // A newer player may have registered itself already; only the registered one clears the
    // pointer.
    if (Instance == this) Instance = nullptr;
}

void PlayerControl::ZombieShowListener(HumanBase* killer) {
    if (killer == this && PlayerEffect) world().Destroy(PlayerEffect.Get());
}

void PlayerControl::Update() {
    // Runs before the early returns, so the walking animation keeps following the real speed even
    // while the character is stopped or caught.
    HumanBase::Update();
    if (match_puppet::Active()) return;  // placed from outside: the stick goes to the host
    if (IsStop || IsDead || GameManager::Speed < kStoppedMatch) return;

    // Development aid, with the developer mode only: the space key uses the speed boost.
    if (DebugSettings::OpenDebug.Value() && engine::Input::GetKeyDown(engine::Key::Space))
        PropUse::Use(this, PropType::Epinephrine);

    // Comes before the escape branch, which returns early, so an escaping survivor still turns
    // towards the door.
    Turn();
    if (IsWin && IsHuman()) {
        // Walks out through the door, whatever the finger does.
        if (coll) coll->SetEnabled(false);
        targetDir = WinTargetDir;
        if (agent && agent->enabled()) agent->SetVelocity(WinTargetDir * p_Para.Human_BaseSpeed);
        return;
    }
    Steer();
    JumpWindowsCheck();
    if (attackJudge) attackJudge->UpdateAttackJudge();
    WarnEffect();
    HelpAnimation();
}

void PlayerControl::Turn() {
    // A zero direction has no rotation, and in the close view Steer does the turning instead.
    if (targetDir.SqrMagnitude() < 1e-12f || DebugSettings::View.Value()) return;
    const engine::Quaternion goal = engine::Quaternion::LookRotation(targetDir);
    // At 60 frames per second the factor is 0.5, half of the remaining angle per frame. Frames
    // longer than 1/30 s are clamped to a full turn, so it does not overshoot.
    const float t = engine::Mathf::Clamp01(world().time().deltaTime * kTurnRate);
    transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(), goal, t));
}

void PlayerControl::Steer() {
    if (!InputManager::IsTouch || GameManager::isWin) return;
    targetDir = InputManager::DeltaPos();
    Speed = SideSpeed();
    if (!agent || !agent->enabled()) return;
    if (!DebugSettings::View.Value()) {
        agent->SetVelocity(targetDir.Normalized() * Speed * speedMul);
        return;
    }
    // Close view: the drag is relative to the character's own facing.
    const engine::Vector3 local{targetDir.z, 0, -targetDir.x};
    // A drag of (-1, 0, 0) becomes local (0, 0, 1), straight ahead of the character.
    const engine::Vector3 walk = transform().TransformDirection(local).Normalized();
    agent->SetVelocity(walk * Speed * speedMul);
    if (targetDir.SqrMagnitude() > 1e-12f) {
        const engine::Quaternion goal = engine::Quaternion::LookRotation(walk);
        const float t = engine::Mathf::Clamp01(world().time().deltaTime * kCloseViewTurnRate);
        // The goal is derived from the current facing each frame, so a sideways drag held down
        // keeps turning the character slowly.
        transform().SetRotation(engine::Quaternion::Slerp(transform().rotation(), goal, t));
    }
}

// Survivors jump through a window right ahead of them, to its far side.
void PlayerControl::JumpWindowsCheck() {
    // A miss leaves the last window met in _coll.
    if (engine::Collider* window = JumpWindowAhead()) _coll = window;
}

void PlayerControl::WarnEffect() {
    if (!IsHuman()) return;
    if (!BeDiscovered) {
        warnEffectShow = false;
        return;
    }
    // The event goes out once per discovery; the flag is rearmed when the killer loses sight of
    // the player.
    if (warnEffectShow) return;
    warnEffectShow = true;
    EventCenter::Broadcast(GameEvents::OpenBloodEffectUI);
}

void PlayerControl::HelpAnimation() {
    if (!IsHuman() || !animControl) return;
    HumanBase* fallen = helpTarget.Get();
    // Helping needs a fallen mate, a lifted finger and a nearly still body, so touching the screen
    // breaks it off.
    const bool helping = fallen && !InputManager::IsTouch && agent && agent->enabled() &&
                         agent->velocity().Magnitude() < kHelpStillSpeed;
    // Sent every time, also when false, so the pose ends as soon as a condition fails.
    animControl->SetHelping(helping);
    if (helping) targetDir = (fallen->Position() - Position()).Normalized();
}
