/*
 * Holds back a set of switches until the killer is revealed. Awake lowers them and turns their
 * colliders off, and the reveal event raises them by the same depth and turns the colliders on.
 * The list of switches is built on first request, so Door can ask for it without depending on the
 * order in which objects wake.
 */
#include "match/level_objects/ButtonGroup.h"

#include <algorithm>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "match/level_objects/ButtonProp.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/schedule/Tweens.h"

const std::vector<ButtonProp*>& ButtonGroup::bounds() {
    if (!IsInit) {
        _bound.clear();
        // Inactive children are included, so a hidden switch counts towards the doors too.
        // Switches added later are not picked up.
        gameObject().GetComponentsInChildren<ButtonProp>(_bound, true);
        IsInit = true;
    }
    return _bound;
}

bool ButtonGroup::Contains(const ButtonProp* button) {
    const auto& all = bounds();
    return std::find(all.begin(), all.end(), button) != all.end();
}

void ButtonGroup::Awake() {
    // Switches cannot be pressed before the killer is revealed.
    ZombieShowTimer* reveal = world().FindObjectOfType<ZombieShowTimer>();
    // Without a reveal to wait for, the switches stay raised and pressable.
    if (!reveal || reveal->IsNotZomble) return;
    for (ButtonProp* b : bounds()) {
        b->transform().Translate(engine::Vector3(0, -HideDepth, 0));
        b->SetColl(false);
    }
}

void ButtonGroup::OnEnable() {
    if (subscribed_) return;
    EventCenter::AddListener(GameEvents::ZombieShow, this, &ButtonGroup::ZombieShowListener);
    subscribed_ = true;
}

void ButtonGroup::OnDisable() {
    if (!subscribed_) return;
    EventCenter::RemoveListener(GameEvents::ZombieShow, this, &ButtonGroup::ZombieShowListener);
    subscribed_ = false;
}

void ButtonGroup::ZombieShowListener(HumanBase* /*killer*/) {
    for (ButtonProp* b : bounds()) {
        engine::Vector3 up = b->transform().position() + engine::Vector3(0, HideDepth, 0);
        engine::DoMove(b->transform(), up, RiseSeconds);
    }
    // Waits as long as the rise takes, so no switch can be touched on its way up.
    Invoke(RiseSeconds, [this] {
        for (ButtonProp* b : bounds()) b->SetColl(true);
    });
}
