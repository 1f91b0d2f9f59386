/*
 * Restarts the cached particle systems when PlayEffect is broadcast for the character that holds
 * this gun. Start looks up owner and systems once, so Play does nothing before it; the
 * subscription lasts from OnEnable to OnDisable.
 */
#include "combat/judges/GunEffector.h"

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "match/characters/HumanBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/ParticleSystem.h"

void GunEffector::Start() {
    engine::Transform* t = &transform();
    // The steps lead from gun to slot, model and character; a shorter parent chain ends in null,
    // and Play then ignores the broadcasts.
    for (int i = 0; i < kOwnerLevelsUp && t; ++i) t = t->parent();
    player = t ? t->gameObject().GetComponent<HumanBase>() : nullptr;
    systems.clear();
    gameObject().GetComponentsInChildren(systems, true);
    isinit = true;
}

void GunEffector::OnEnable() {
    if (listening_) return;
    EventCenter::AddListener<HumanBase*>(GameEvents::PlayEffect, this, &GunEffector::Play);
    listening_ = true;
}

void GunEffector::OnDisable() {
    if (!listening_) return;
    EventCenter::RemoveListener<HumanBase*>(GameEvents::PlayEffect, this, &GunEffector::Play);
    listening_ = false;
}

void GunEffector::Play(HumanBase* human) {
    if (!player || human != player) return;
    for (engine::ParticleSystem* s : systems)
        if (s) s->Restart();
}
