#pragma once
// A survivor heading for the nearest exit, to a point 2 units out past the door. Being seen
// turns it into a flight. Its 7 s countdown (engine time) is made once and never restarted:
// only the first visit lasts up to 7 s, later ones set the destination and leave at once.
#include "foundation/timers/MyTimer.h"
#include "platform/animation/StateMachineBehaviour.h"

class AIControl;

class AIOpen : public engine::StateMachineBehaviour {
public:
    static constexpr float kFirstVisitSeconds = 7.0f;
    static constexpr float kPastTheDoor = 2.0f;

    bool IsInit = false;
    AIControl* player = nullptr;
    MyTimer updateTime;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateExit(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

private:
    void Init(engine::Animator& animator);
    void HeadForNearestDoor();
};
