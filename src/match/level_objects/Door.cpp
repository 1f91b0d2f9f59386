/*
 * Counts down the presses an exit still needs and lets survivors out once none are left. Start
 * takes the count from the switch group, HasButtonDown lowers it, and OnTriggerEnter reads it
 * before marking a survivor as escaped and broadcasting PlayerGoOut. Lowering the panel is
 * separate: OpenDoor only runs the animation and leaves the count alone.
 */
#include "match/level_objects/Door.h"

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchPuppet.h"
#include "match/level_objects/ButtonGroup.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Collider.h"

void Door::Awake() {
    coll = gameObject().GetComponent<engine::Collider>();
    if (engine::Transform* dir = transform().Find("dir")) {
        dir->DetachFromParent();
        dirdir = dir->right();
    }
    if (engine::Transform* fx = transform().Find("Effects")) {
        // Detached so that the effects stay in place when LowerRoutine moves this transform.
        fx->DetachFromParent();
        effects = &fx->gameObject();
        effects->SetActive(false);
    }
}

void Door::OnEnable() {
    // The flag keeps the door registered once; a second registration would count each press twice.
    if (subscribed_) return;
    EventCenter::AddListener(GameEvents::ButtonDown, this, &Door::HasButtonDown);
    subscribed_ = true;
}

void Door::OnDisable() {
    if (!subscribed_) return;
    EventCenter::RemoveListener(GameEvents::ButtonDown, this, &Door::HasButtonDown);
    subscribed_ = false;
}

// A door without a group needs no presses and lets survivors out from the start.
void Door::Start() { propSize = groups ? static_cast<int>(groups->bounds().size()) : 0; }

void Door::HasButtonDown(HumanBase* /*presser*/, ButtonProp* button) {
    // Every door hears every press, so each filters by its own group and keeps its own count, even
    // when doors share a group.
    if (!groups || !groups->Contains(button)) return;
    propSize = propSize - 1 < 0 ? 0 : (propSize - 1 > 9999 ? 9999 : propSize - 1);
}

void Door::OnTriggerEnter(engine::Collider& other) {
    // Open for escapes as soon as the last switch is down, even while the panel lowers.
    if (propSize > 0 || GameManager::isWin || GameManager::isDead || match_puppet::Active()) return;
    if (!other.CompareTag("Player")) return;
    HumanBase* human = other.gameObject().GetComponentInParent<HumanBase>();
    if (!human || !human->IsHuman() || human->IsWin || human->IsDead) return;
    // Set before the broadcast, so that listeners see the escape and a second entry is refused
    // above.
    human->IsWin = true;
    EventCenter::Broadcast<Door*, HumanBase*>(GameEvents::PlayerGoOut, this, human);
}

void Door::OpenDoor() { StartRoutine(LowerRoutine()); }

engine::Routine Door::LowerRoutine() {
    // The panel travels from height 0, whatever its current height, to slightly more than its y
    // scale below: a scale of 2 ends at -2.2.
    const float endY = -1.1f * transform().localScale().y;
    for (float elapsed = 0; elapsed < LowerSeconds;) {
        engine::Vector3 p = transform().position();
        p.y = engine::Mathf::LerpUnclamped(0.0f, endY, elapsed / LowerSeconds);
        transform().SetPosition(p);
        co_await engine::NextFrame();
        elapsed += world().time().deltaTime;
    }
    engine::Vector3 p = transform().position();
    p.y = endY;
    transform().SetPosition(p);
    if (effects) effects->SetActive(true);
}
