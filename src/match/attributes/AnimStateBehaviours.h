#pragma once
// Small behaviours attached to states of a model's animation state machine.
#include <string>
#include <utility>

#include "foundation/timers/MyTimer.h"
#include "platform/animation/StateMachineBehaviour.h"

// Fires the trigger `triggerPara` once the state has lasted a random 3 to needTime seconds
// (drawn once per behaviour), and every step after that until the state is left.
class DelaySetValue : public engine::StateMachineBehaviour {
public:
    float needTime = 5;
    std::string triggerPara;
    MyTimer myTimer;

    DelaySetValue() = default;
    DelaySetValue(float needSeconds, std::string trigger)
        : needTime(needSeconds), triggerPara(std::move(trigger)) {}

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

private:
    bool drawn_ = false;
};

// On leaving the state, bare-handed ("AttackIndex" below 0.1): the bool `value.a` := `value.b`.
class SetAnimValue : public engine::StateMachineBehaviour {
public:
    struct Pair {
        std::string a;
        bool b = false;
    };
    Pair value;

    SetAnimValue() = default;
    SetAnimValue(std::string boolName, bool boolValue) : value{std::move(boolName), boolValue} {}

    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};

// On leaving the state: the bool "Mirror" flips.
class StateReverse : public engine::StateMachineBehaviour {
public:
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
};
