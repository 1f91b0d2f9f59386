#pragma once
// A survivor walking to the nearest untouched switch of the main door's group. The press
// itself happens when it walks into the switch's trigger volume. Being seen turns it into a
// flight.
#include "platform/animation/StateMachineBehaviour.h"

class AIControl;

class AITouch : public engine::StateMachineBehaviour {
public:
    static constexpr float kSearchStartDistance = 9999.0f;

    bool IsInit = false;
    AIControl* player = nullptr;
    int Index = -1;  // the chosen switch in the main door's group; -1 none

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

private:
    void Init(engine::Animator& animator);
    bool ChosenSwitchUntouched() const;
};
