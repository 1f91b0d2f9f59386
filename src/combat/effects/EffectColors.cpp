/*
 * Gathers the particle systems below its object and, when IsChinese is set, overwrites their start
 * colour on each activation.
 */
#include "combat/effects/EffectColors.h"

#include "match/camera/EnterScene.h"
#include "platform/core/GameObject.h"
#include "platform/render/ParticleSystem.h"

void EffectColors::Collect() {
    pss.clear();
    gameObject().GetComponentsInChildren(pss, true);
    isinit = true;
}

// Skips the search if OnEnable has already filled the list.
void EffectColors::Awake() {
    if (!isinit) Collect();
}

void EffectColors::OnEnable() {
    if (!EnterScene::IsChinese().Value()) return;
    Collect();  // the effects may have changed since the last activation
    for (engine::ParticleSystem* ps : pss) ps->startColor = engine::Color(0, 1, 0, 1);
}
