/*
 * Forces a scripted chase by putting the target back on the killer's list every frame, whatever
 * vision has removed, and recolours a shared material from a debug flag.
 */
#include "match/ai/KillerMoveToTarget.h"

#include <algorithm>

#include "match/ai/KillerHeadIcons.h"
#include "foundation/settings/DebugSettings.h"
#include "match/characters/HumanBase.h"
#include "platform/render/Material.h"

void KillerMoveToTarget::Start() {
    if (killer.IsEmpty() || target.IsEmpty()) {
        // Disabling the component also stops the recolouring, since both happen in Update.
        SetEnabled(false);
        return;
    }
    if (!mat.empty()) {
        material_ = engine::SharedMaterial(mat);
        // Saved before Update first overwrites the colour, so that turning the flag off can
        // restore it.
        baseColor = material_->GetColor("_BaseColor");
    }
}

void KillerMoveToTarget::Update() {
    HumanBase* k = killer.Get();
    HumanBase* t = target.Get();
    if (k && t && k->IsZombie()) {
        const bool listed = std::any_of(k->targets.begin(), k->targets.end(),
                                        [t](const engine::Handle<HumanBase>& h) { return h.Get() == t; });
        // Without the membership test the list would grow by one entry per frame.
        if (!listed) k->targets.emplace_back(t);
        if (KillerHeadIcons* icons = effectControl.Get()) {
            icons->SetEnabled(false);
            icons->UpdatePosition();
            icons->SetMesh(1);
        }
    }
    if (material_) material_->SetColor("_BaseColor", DebugSettings::IsClearBG.Value() ? engine::Color::Black() : baseColor);
}
