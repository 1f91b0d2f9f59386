/*
 * Ends the effect once: released_ is set before Destroy, so further Update or OnRelease calls do
 * nothing.
 */
#include "combat/props/BuffBase.h"

#include "match/controller/GameManager.h"
#include "platform/core/World.h"

void BuffBase::Update() {
    if (released_) return;
    timer += GameManager::DeltaTime();
    if (timer >= DurationTime) OnRelease();
}

void BuffBase::OnRelease() {
    if (released_) return;
    released_ = true;
    world().Destroy(&gameObject());
}
