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
bool Drawn(engine::GameObject* g) {
    if (!g) return false;
    std::vector<engine::MeshRenderer*> renderers;
    g->GetComponentsInChildren(renderers);
    return std::any_of(renderers.begin(), renderers.end(), [](engine::MeshRenderer* r) { return r->enabled(); });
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
