#pragma once
// Base of every game component. The engine calls the handlers below; override the ones a
// component needs. Order, for each object of a loaded scene in scene order and each of its
// components in the order they were added:
//   Awake (created; once, when the object is first active in the hierarchy),
//   OnEnable (activated; every time it becomes active and enabled),
//   Start (once, before its first frame; in the frame after it was created),
//   every frame: Update, then routines / delayed calls / tweens advance, then LateUpdate;
//   every physics step (fixed 0.02 s of scaled time): FixedUpdate, then OnTriggerEnter;
//   OnDisable (deactivated: also stops the routines it owns),
//   OnDestroy (at the end of the frame of the Destroy call).
// Only components that override Update, LateUpdate or FixedUpdate are visited each frame.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/reactive/Subscription.h"
#include "platform/schedule/DelayedCalls.h"
#include "platform/schedule/Routine.h"
#include "platform/schedule/RoutineScheduler.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    World& world() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const { return active_; }

    // Lifecycle handlers.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Stepped routines owned by this component (run now up to their first wait).
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

    // A delayed call: runs `action` once after `seconds` of scaled time, unless this
    // component has been destroyed first.
    void Invoke(float seconds, DelayedAction action);

    // Subscriptions ended when this component is destroyed.
    void Own(Subscription subscription) { subscriptions_.push_back(std::move(subscription)); }

private:
    friend class GameObject;
    friend class World;
    // Brings the active state in line with the object's and our own flag, calling Awake,
    // OnEnable or OnDisable on a change.
    void RefreshActive();

    GameObject* owner_ = nullptr;
    std::uint8_t frameFlags_ = 0;  // which per-frame handlers this type overrides
    // Slots in the world's lists of Update, LateUpdate and FixedUpdate handlers (-1: not in it).
    int frameSlots_[3] = {-1, -1, -1};
    bool enabled_ = true;
    bool active_ = false;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    std::vector<Subscription> subscriptions_;
};

namespace detail {
enum FrameFlag : std::uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };

// Which per-frame handlers T overrides: a member pointer to a handler T does not override
// still has Component as its class.
template <class T>
constexpr std::uint8_t FrameFlagsOf() {
    std::uint8_t f = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), void (Component::*)()>) f |= kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>) f |= kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), void (Component::*)()>) f |= kFixedUpdate;
    return f;
}
}  // namespace detail

}  // namespace engine
