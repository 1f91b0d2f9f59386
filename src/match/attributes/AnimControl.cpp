/*
 * Passes animation values to the current model's Animator and turns the killer's vision cone into
 * match state. The Animator is looked up through the model group on each call, not stored.
 * OnFOVEnter and OnFOVLeave keep the killer's list of targets, the character's BeDiscovered and
 * State and the music in step. Update reads BeDiscovered afterwards to fade a lost survivor from a
 * killer player's view.
 */
#include "match/attributes/AnimControl.h"

#include <algorithm>

#include "match/characters/HumanBase.h"
#include "match/characters/PlayerControl.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchSounds.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/ScreenInfo.h"
#include "match/characters/CharacterModel.h"

namespace {

constexpr int kAlarmMusic = 102;
constexpr int kSurvivorMusic = 101;
constexpr float kSmoothingRate = 10;

bool PlayerIsKiller() { return PlayerControl::Instance && PlayerControl::Instance->IsZombie(); }

}  // namespace

void AnimControl::Awake() {
    humanBase = gameObject().GetComponent<HumanBase>();
    modelsGroup = gameObject().GetComponent<CharacterModel>();
}

engine::Animator* AnimControl::Anim() const { return modelsGroup ? modelsGroup->anim() : nullptr; }

void AnimControl::SetValue(std::string_view name, float value) {
    if (engine::Animator* a = Anim()) a->SetFloat(name, value);
}

void AnimControl::SetValue(std::string_view name, int value) {
    if (engine::Animator* a = Anim()) a->SetInteger(name, value);
}

void AnimControl::SetValue(std::string_view name, bool value) {
    if (engine::Animator* a = Anim()) a->SetBool(name, value);
}

void AnimControl::SetValue(std::string_view name) {
    if (engine::Animator* a = Anim()) a->SetTrigger(name);
}

bool AnimControl::GetValue(std::string_view name) const {
    const engine::Animator* a = Anim();
    return a && a->GetBool(name);
}

// Moves both stored values a share of the way to their goals each call: at 0.02 s the share is
// 0.2, so a speed going from 0 to 1 reads 0.2, then 0.36. The cap at 1 keeps a frame longer than
// 0.1 s from overshooting. The values advance even without an Animator, so one that appears later
// continues from them.
void AnimControl::SetAnimVelocity(float velo, float state, float deltaTime) {
    if (!modelsGroup) return;
    const float k = std::min(deltaTime * kSmoothingRate, 1.f);
    lastVelocity += (velo - lastVelocity) * k;
    lastState += (state - lastState) * k;
    if (engine::Animator* a = Anim()) {
        a->SetFloat(velocityName_, lastVelocity);
        a->SetFloat(stateName_, lastState);
    }
}

void AnimControl::SetHelping(bool helping) {
    if (engine::Animator* a = Anim()) a->SetBool(helpName_, helping);
}

// The fade is only seen: a run that draws nothing skips it (a dead survivor's body is made
// opaque every frame, a dozen materials each looked up by name).
void AnimControl::SetMaterial(float alpha) {
    if (!modelsGroup || !engine::ScreenInfo::drawn()) return;
    for (engine::Material* m : modelsGroup->mat()) {
        // Read first so that only the alpha changes and the material keeps its own colour.
        engine::Color c = m->GetColor("_BaseColor");
        c.a = alpha;
        m->SetColor("_BaseColor", c);
    }
}

void AnimControl::SetMaterialTransparent() {
    if (!modelsGroup) return;
    for (engine::Material* m : modelsGroup->mat()) m->SetSurface(engine::SurfaceMode::Transparent);
}

void AnimControl::SetMaterialOpaque() {
    if (!modelsGroup) return;
    for (engine::Material* m : modelsGroup->mat()) m->SetSurface(engine::SurfaceMode::Opaque);
}

void AnimControl::OnFOVEnter() {
    if (!modelsGroup || modelsGroup->mat().empty() || !ZombieShowTimer::HasZombie || !humanBase) return;
    if (PlayerIsKiller()) {
        // Gives the survivor the full delay again the next time the cone loses it, and the next
        // line undoes a fade that has already happened.
        delaySetM.ReStart();
        SetMaterial(1);
    }
    if (HumanBase* killer = ZombieShowTimer::ZombiePlayer) {
        auto& seen = killer->targets;
        // The search keeps the list free of duplicates when the cone reports the same character
        // again.
        if (std::find(seen.begin(), seen.end(), humanBase) == seen.end()) seen.emplace_back(humanBase);
    }
    humanBase->BeDiscovered = true;
    humanBase->State = -1;
    // Must run before IsPressDown is read: the edge comes only on the change from unseen to seen,
    // so repeated reports do not restart the music.
    disSigned.OnUpdate(humanBase->BeDiscovered);
    if (humanBase->IsMe() && disSigned.IsPressDown) MatchSounds::Get().PlayMusic(kAlarmMusic, true);
}

void AnimControl::OnFOVLeave() {
    if (!modelsGroup || modelsGroup->mat().empty() || !ZombieShowTimer::HasZombie || !humanBase) return;
    if (humanBase->IsZombie()) return;
    if (HumanBase* killer = ZombieShowTimer::ZombiePlayer) {
        auto& seen = killer->targets;
        // Removes every entry of this character and does nothing when it is not listed.
        seen.erase(std::remove(seen.begin(), seen.end(), humanBase), seen.end());
    }
    humanBase->BeDiscovered = false;
    humanBase->State = 0;
    disSigned.OnUpdate(humanBase->BeDiscovered);
    if (humanBase->IsMe() && disSigned.IsPressUp) MatchSounds::Get().PlayMusic(kSurvivorMusic, true);
}

void AnimControl::Update() {
    if (!humanBase) return;
    if (PlayerIsKiller() && !humanBase->IsMe()) {
        // A survivor the cone lost fades from the killer player's screen after delaySetM.
        if (!humanBase->BeDiscovered) delaySetM.OnUpdate(world().time().deltaTime);
        // Fed every frame, so the fade below is applied once, on the frame the delay runs out, and
        // not on each frame after it.
        delaySigned.OnUpdate(delaySetM.IsFinish);
        if (delaySigned.IsPressDown) SetMaterial(0);
    }
    // Stays last so that it overrides the fade above: a dead character, or anyone once the match
    // is decided, is shown even when the cone has lost it.
    if (GameManager::isWin || GameManager::isDead || humanBase->IsDead) SetMaterial(1);
}
