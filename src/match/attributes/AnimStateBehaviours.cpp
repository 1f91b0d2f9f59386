/*
 * Writes animator parameters in answer to the enter, update and exit callbacks of animation
 * states.
 */
#include "match/attributes/AnimStateBehaviours.h"

#include "platform/animation/Animator.h"
#include "platform/core/World.h"

namespace {
constexpr float kShortestDelay = 3;
constexpr float kBareHandedBelow = 0.1f;
}  // namespace

void DelaySetValue::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    // Only the first entry draws a delay; later entries restart the timer at the same length. With
    // needTime 5, a draw of 4.2 seconds holds for the behaviour's later visits too.
    if (!drawn_) {
        myTimer = MyTimer(animator.world().random().Range(kShortestDelay, needTime));
        drawn_ = true;
    }
    myTimer.ReStart();
}

void DelaySetValue::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    myTimer.OnUpdate(animator.world().time().deltaTime);
    if (myTimer.IsFinish) animator.SetTrigger(triggerPara);
}

void SetAnimValue::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    if (animator.GetFloat("AttackIndex") < kBareHandedBelow) animator.SetBool(value.a, value.b);
}

void StateReverse::OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    animator.SetBool("Mirror", !animator.GetBool("Mirror"));
}
