#include "combat/props/VertigoBuff.h"

#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "platform/core/World.h"

void VertigoBuff::Update() {
    if (released_) return;
    if (target) target->SetStop(true);
    timer += GameManager::DeltaTime();
    if (timer >= DurationTime) OnRelease();
}

void VertigoBuff::OnRelease() {
    if (released_) return;
    released_ = true;
    if (target) target->SetStop(false);
    world().Destroy(&gameObject());
}
