/*
 * Hides the wearer by fading the material, removing the wearer from the AI killer's targets and
 * setting IsYinShen; Undo restores the material and clears the flag. The killer is looked up once,
 * in OnFirstUse.
 */
#include "combat/props/InvisibleCloak.h"

#include "combat/props/PropTargets.h"
#include "match/attributes/AnimControl.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "platform/core/Log.h"

void InvisibleCloak::OnFirstUse() {
    for (HumanBase* h : GameManager::Instance()->humanBases)
        if (h && !h->IsMe() && h->IsZombie()) {
            zombie = h;
            break;
        }
}

void InvisibleCloak::Apply(HumanBase& user) {
    engine::log::Write("开启隐身");
    if (user.animControl) {
        user.animControl->SetMaterial(kCloakedAlpha);
        user.animControl->SetMaterialTransparent();
    }
    // The handle is empty when the killer is the player's own character, and there is then no list
    // to edit. The removal happens once, while the flag lasts until Undo.
    if (HumanBase* killer = zombie.Get()) PropTargets::Remove(*killer, user);
    user.IsYinShen = true;
}

void InvisibleCloak::Undo(HumanBase& user) {
    engine::log::Write("退出隐身");
    if (user.animControl) {
        user.animControl->SetMaterial(1);
        user.animControl->SetMaterialOpaque();
    }
    user.IsYinShen = false;
}
