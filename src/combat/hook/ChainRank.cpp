/*
 * Keeps a chain link pointed from shooter to hook, doing nothing until InitData has supplied both
 * ends or once either handle has gone empty.
 */
#include "combat/hook/ChainRank.h"

#include "combat/hook/ChainAxis.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

void ChainRank::InitData(engine::GameObject* hookObject, engine::GameObject* shooterObject) {
    hook = hookObject;
    shooter = shooterObject;
    isInit = true;
}

void ChainRank::Update() {
    if (!isInit) return;
    engine::GameObject* h = hook.Get();
    engine::GameObject* s = shooter.Get();
    if (!h || !s) return;
    const engine::Vector3 dir = h->transform().position() - s->transform().position();
    // Ends closer than 0.0001 units (1e-8 squared) give no usable direction, so the link keeps its
    // last rotation.
    if (dir.SqrMagnitude() > 1e-8f) transform().SetRotation(ChainAxis::XAlong(dir.Normalized()));
}
