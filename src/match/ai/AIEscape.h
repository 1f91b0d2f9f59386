#pragma once
// A survivor's flight. Each time it arrives it picks a new point 2 units on from where it
// stands, away from the killer; it calms down after 1.5 s of match time unseen.
#include "foundation/timers/MyTimer.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/math/Vector3.h"

class AIControl;
class HumanBase;

class AIEscape : public engine::StateMachineBehaviour {
public:
    static constexpr float kCalmSeconds = 1.5f;
    static constexpr float kFleeStep = 2.0f;
    static constexpr float kFleeScatter = 1.0f;

    bool IsInit = false;
    AIControl* player = nullptr;
    HumanBase* humanBase = nullptr;
    MyTimer delayTimer{kCalmSeconds};
    engine::Vector3 targetPoint;  // the last flee point

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

private:
    void Init(engine::Animator& animator);
    void FleeAgain();
};
