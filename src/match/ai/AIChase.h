#pragma once
// The killer's chase state. While its vision cone sees anyone it keeps chasing (its attack
// judge steers it at the nearest seen survivor); with nobody in sight it gives up after a
// random ZombieGiveUpChaseTime of match time, walking on to the last place it was steered to.
//
// The geometry helpers are shared with the attack judges.
#include <vector>

#include "foundation/timers/MyTimer.h"
#include "platform/animation/StateMachineBehaviour.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

class AIControl;
class AnimControl;
class HumanBase;

class AIChase : public engine::StateMachineBehaviour {
public:
    // Targets nearer than this are never chosen (the killer's own spot).
    static constexpr float kMinTargetDistance = 0.1f;
    // The best distance a search starts from: farther targets are never chosen.
    static constexpr float kMaxTargetDistance = 999.0f;

    bool IsInit = false;
    AIControl* player = nullptr;
    AnimControl* animControl = nullptr;
    MyTimer updateTime;  // give-up countdown

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;
    void OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo& state) override;

    // Index of the nearest living character of `targets`; -1 when none qualifies.
    static int FindNearIndex(engine::Vector3 pos, const std::vector<engine::Handle<HumanBase>>& targets);
    static bool IsInRange(engine::Vector3 pos, engine::Vector3 point, float value);
    // Unsigned angle between the two directions, degrees (0 to 180).
    static float DirAngle(engine::Vector3 forward, engine::Vector3 dir);
    static bool IsInAngle(engine::Vector3 forward, engine::Vector3 dir, float angle);

private:
    void Init(engine::Animator& animator);
};
