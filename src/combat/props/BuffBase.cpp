#include "combat/props/BuffBase.h"

#include "match/controller/GameManager.h"
#include "platform/core/ObjectPool.h"
#include "platform/core/World.h"

void BuffBase::Update() {
    if (released_) return;
    timer += GameManager::DeltaTime();
    if (timer >= DurationTime) OnRelease();
}

void BuffBase::OnRelease() {
    if (released_) return;
    released_ = true;
    // A pooled effect object goes back for the next buff; any other is destroyed.
    world().pool().Return(&gameObject());
}

void BuffBase::Restart(HumanBase* on, float seconds) {
    target = on;
    DurationTime = seconds;
    timer = 0;
    released_ = false;
}
