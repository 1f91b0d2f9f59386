#pragma once
// Code attached to one state of an Animator (Animator::AddBehaviour<T>("Patrol")). Game code
// subclasses it; the Animator owns the instance and calls it while the machine runs:
//   OnStateEnter  when the state is entered (the default state: at the animator's first step),
//   OnStateUpdate every step the machine stays in the state, before transitions are checked,
//   OnStateExit   when a transition or Play leaves it.
// Each step runs, in order: time advances and the state's events fire, OnStateUpdate, then the
// first transition that holds (OnStateExit of the old state, OnStateEnter of the new one).
// So a parameter set in OnStateUpdate moves the machine within the same step. A behaviour
// may set parameters and call Play from any callback (Play then takes effect after it).
#include <string_view>

namespace engine {

class Animator;

// A snapshot of the state a callback is about; valid during the call.
struct AnimatorStateInfo {
    int index = -1;
    std::string_view name;
    float normalizedTime = 0;  // 0 on entry; 1 per pass (2.5: halfway through the third loop)
    float length = 0;          // seconds of one pass at speed 1
    float speed = 1;
    bool loop = false;
    bool IsName(std::string_view stateName) const { return index >= 0 && name == stateName; }
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/) {}
};

}  // namespace engine
