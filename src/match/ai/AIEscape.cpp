/*
 * Plays a survivor's flight as an animator state. Entering halts the character, and each update
 * then gives it a new flee point whenever it has stopped walking. Being seen restarts the
 * countdown, so only an unbroken unseen stretch drops the "Escape" decision; death drops it at
 * once.
 */
#include "match/ai/AIEscape.h"

#include "match/ai/AIControl.h"
#include "match/controller/GameManager.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace {
constexpr float kFrozenSpeed = 0.01f;
}

void AIEscape::Init(engine::Animator& animator) {
    IsInit = true;
    player = animator.gameObject().GetComponent<AIControl>();
    humanBase = player;
    delayTimer = MyTimer(kCalmSeconds);
}

void AIEscape::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    if (!IsInit) Init(animator);
    if (!player) return;
    targetPoint = player->Position();
    player->StopMove();
}

void AIEscape::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    if (!IsInit) Init(animator);
    // A stopped or frozen match leaves both the decision and the countdown as they are, so the
    // flight resumes where it paused.
    if (!player || player->IsStop || GameManager::Speed < kFrozenSpeed) return;
    if (player->IsDead) {
        player->SetDecision("Escape", false);
        return;
    }
    if (!player->IsWalk()) FleeAgain();
    if (player->BeDiscovered) {
        delayTimer.ReStart();
        return;
    }
    delayTimer.OnUpdate(GameManager::DeltaTime());
    if (delayTimer.IsFinish) player->SetDecision("Escape", false);
}

void AIEscape::FleeAgain() {
    const HumanBase* killer = ZombieShowTimer::ZombiePlayer;
    if (!killer) return;
    const engine::Vector3 own = player->Position();
    // Normalizing makes the step independent of the killer's distance: from (0,0,0) with the
    // killer at (0,0,-5), the point is (0,0,2).
    const engine::Vector3 flee = own + (own - killer->Position()).Normalized() * kFleeStep;
    targetPoint = flee;
    player->SetTarget(player->GetRamdomPos(flee, kFleeScatter));
}
