/*
 * Decides whether a body entering a prop's trigger may use it, and uses the prop up afterwards.
 * OnTriggerEnter checks the tag, the character, its side and CustonBool before it runs the
 * subclass's PlayAction; the disabled collider is the record that the prop was taken.
 */
#include "match/level_objects/PropBase.h"

#include "match/characters/HumanBase.h"
#include "match/controller/MatchPuppet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"

void PropBase::PlayAction(HumanBase* /*human*/) {}

void PropBase::Awake() { FindParts(); }

bool PropBase::CustonBool(HumanBase* /*human*/) { return true; }

// Looks only for what is still unset, so repeated calls are cheap and work before Awake.
void PropBase::FindParts() {
    if (!coll) coll = gameObject().GetComponent<engine::Collider>();
    if (!model) {
        if (engine::Transform* in = transform().Find("in")) model = &in->gameObject();
    }
}

void PropBase::OnTriggerEnter(engine::Collider& other) {
    if (match_puppet::Active() || isTouch() || !other.CompareTag("Player")) return;
    HumanBase* human = other.gameObject().GetComponentInParent<HumanBase>();
    if (!human || human->IsDead) return;
    if (!PlayerTypeAccepts(TgType, human->playerType) || !CustonBool(human)) return;
    PlayAction(human);
    if (coll) coll->SetEnabled(false);
}

bool PropBase::isTouch() const { return coll && !coll->enabled(); }
