/*
 * Turns changes of a component's state into its callbacks. RefreshActive compares the wanted state
 * with `active_` and acts only on a difference, while routines and delayed calls are passed to the
 * world under the component's id.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    RefreshActive();
}

void Component::RefreshActive() {
    const bool objectActive = owner_->live_ && owner_->activeInHierarchy_ && !destroying_;
    if (objectActive && !awoken_) {
        // Created: once, the first time the object is active, whether or not we are enabled.
        awoken_ = true;
        Awake();
    }
    // Reads the flags again, since Awake may have changed them.
    const bool shouldBeActive = objectActive && enabled_ && owner_->activeInHierarchy_;
    if (shouldBeActive == active_) return;
    // Set before the callbacks: StartRoutine in OnEnable needs it to be true.
    active_ = shouldBeActive;
    if (active_) {
        OnEnable();
        if (!started_) {
            world().NoteUnstartedActivation();
            // Keeps a component switched off and on before its start from being queued twice.
            if (!startQueued_) {
                startQueued_ = true;
                world().QueueStart(this);
            }
        }
    } else {
        OnDisable();
        world().routines().StopOwnedBy(Id());
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    if (!active_) return {};  // an inactive component cannot run routines
    return world().routines().Start(Id(), std::move(routine), world().time().frameCount);
}

void Component::StopRoutine(RoutineId id) { world().routines().Stop(id); }
void Component::StopAllRoutines() { world().routines().StopOwnedBy(Id()); }

// Unlike StartRoutine, this does not require the component to be active.
void Component::Invoke(float seconds, DelayedAction action) {
    world().delayedCalls().Add(Id(), seconds, std::move(action), world().time().frameCount);
}

void Subscription::AddTo(Component& owner) { owner.Own(std::move(*this)); }

}  // namespace engine
