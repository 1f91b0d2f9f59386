/*
 * Adds changeExtent to the speed and later subtracts it, so Apply and Undo must come in pairs with
 * the value unchanged between them; the speed trail is switched along if the character has one.
 */
#include "combat/props/Epinephrine.h"

#include "combat/props/ShaderSpeedControl.h"
#include "match/characters/HumanBase.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

void Epinephrine::Apply(HumanBase& user) {
    engine::log::Write("注射肾上腺素，速度提升");
    user.ChangeSpeed(changeExtent);
    if (auto* trail = user.gameObject().GetComponentInChildren<ShaderSpeedControl>()) trail->OpenSpeedEffect();
}

void Epinephrine::Undo(HumanBase& user) {
    engine::log::Write("肾上腺素失效，速度回归原值");
    user.ChangeSpeed(-changeExtent);
    if (auto* trail = user.gameObject().GetComponentInChildren<ShaderSpeedControl>()) trail->CloseSpeedEffect();
}
