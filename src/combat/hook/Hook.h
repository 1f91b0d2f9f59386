#pragma once
// Hook: the hook of the hook-throwing killer. The one at rest sits on the weapon; a throw
// hides it and sends a flying copy (from the pool) straight ahead. The copy flies out over
// moveDurTime, stops at the first body it touches and flies back; a survivor it touched is
// dragged along to the thrower. On its return the thrower is released and the hook at rest
// shows again. The hook does no harm: the dragged survivor lands in the melee's reach.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine
class HumanBase;
class Shooter;

class Hook : public engine::Component {
public:
    static constexpr const char* kTemplate = "Templates/Hook";
    static constexpr float kLaunchAhead = 0.2f;

    engine::Animator* pirateAni = nullptr;  // the thrower's animation state machine
    Shooter* shooter = nullptr;             // found in the parents when made, unless set
    float moveDurTime = 1;                  // one leg of the flight
    engine::Vector3 initPos;                // where the flight starts and ends
    engine::Vector3 endPos;                 // the farthest point
    engine::Handle<HumanBase> curTarget;    // the survivor caught, if any
    bool isAtking = false;                  // in flight
    engine::Handle<HumanBase> human;        // the thrower
    engine::Handle<Hook> initHook;          // on the flying copy: the hook at rest

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(engine::Collider& other) override;

    // On the hook at rest: throws a copy `hookLength` along `dir`; each leg takes half of
    // `atkDurTime`.
    void LaunchSkill(HumanBase* thrower, float hookLength, engine::Vector3 dir, float atkDurTime);
    void ShootMoveHook(float durTime);
    void BackMoveHook(float durTime);

    bool returning() const { return leg_ == Leg::Back; }

private:
    enum class Leg { None, Out, Back };
    void StartLeg(Leg leg, engine::Vector3 to, float durTime);
    void Arrived();
    void DragTarget();
    bool InLineOfThrow(const HumanBase& touched) const;
    Leg leg_ = Leg::None;
    engine::Vector3 legFrom_, legTo_;
    float legElapsed_ = 0, legDuration_ = 0;
    engine::Vector3 throwerAt_;  // where the thrower stands for the whole flight
};
