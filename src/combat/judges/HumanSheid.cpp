#include "combat/judges/HumanSheid.h"

#include <algorithm>
#include <vector>

#include "combat/audio/AudioManager.h"
#include "combat/judges/CasqueControl.h"
#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "match/characters/HumanBase.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "match/characters/CharacterModel.h"

namespace {
engine::GameObject* Child(engine::Transform& parent, const char* name) {
    engine::Transform* t = parent.Find(name);
    return t ? &t->gameObject() : nullptr;
}
// Whether an enabled renderer shows anywhere in the active part of `g`'s subtree (walked in
// place: the shield breaks mid-match).
bool Drawn(const engine::GameObject* g) {
    if (!g || !g->activeInHierarchy()) return false;
    for (const auto& c : g->components())
        if (auto* r = dynamic_cast<const engine::MeshRenderer*>(c.get()); r && !r->IsDestroying() && r->enabled())
            return true;
    for (const engine::Transform* child : g->transform().children())
        if (Drawn(&child->gameObject())) return true;
    return false;
}
}  // namespace

void HumanSheid::Awake() {
    model = Child(transform(), "model");
    fracture = Child(transform(), "fracture");
    if (model) model->SetActive(true);
    if (fracture) fracture->SetActive(false);
}

// The shield is spawned into a weapon slot, whose owner is known a frame or two later.
void HumanSheid::Start() { StartRoutine(FindOwner()); }

engine::Routine HumanSheid::FindOwner() {
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    // The parent is read only after the wait, and its slot must have humanBase set by then: the
    // lookup is not repeated, so a miss leaves the shield without an owner.
    engine::Transform* parent = transform().parent();
    if (!parent) co_return;
    if (auto* slot = parent->gameObject().GetComponent<CasqueControl>()) human = slot->humanBase;
}

void HumanSheid::OnEnable() {
    if (listening_) return;
    EventCenter::AddListener<HumanBase*>(GameEvents::Damage, this, &HumanSheid::GetDamage);
    listening_ = true;
}

void HumanSheid::OnDisable() {
    if (!listening_) return;
    EventCenter::RemoveListener<HumanBase*>(GameEvents::Damage, this, &HumanSheid::GetDamage);
    listening_ = false;
}

void HumanSheid::GetDamage(HumanBase* victim) {
    if (!human || victim != human) return;
    AudioManager::Instance()->PlayAudio(kBreakSound);
    const HumanBase* killer = ZombieShowTimer::ZombiePlayer;
    if (killer && killer->modelsGroup && killer->modelsGroup->index == 1)
        AudioManager::Instance()->PlayAudio(kChainsawOnShieldSound);
    // A weapon skin hides the built-in shield: then no pieces of it fall.
    if (fracture && Drawn(model)) {
        fracture->transform().DetachFromParent();
        fracture->SetActive(true);
    }
    if (model) model->SetActive(false);
    SetEnabled(false);
}
