/*
 * Picks, frame by frame, which props the autoplayed character presses. Use returns early while
 * HasZombie is false or once the player is dead or has won, then applies the rules of the player's
 * side. Flat distances decide most presses; unseenSeconds_ is the one value carried between
 * frames.
 */
#include "app/AutoplayProps.h"

#include "combat/props/PropUI.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "match/level_objects/ButtonProp.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/Transform.h"

namespace {

float FlatDistance(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = a - b;
    return engine::Vector3{d.x, 0, d.z}.Magnitude();
}

}  // namespace

void AutoplayProps::Use(GameManager& match, HumanBase& player, float frame) {
    if (player.IsDead || player.IsWin || !ZombieShowTimer::HasZombie) return;
    if (player.IsZombie())
        AsKiller(match, player, frame);
    else
        AsSurvivor(player);
}

void AutoplayProps::AsSurvivor(HumanBase& player) {
    HumanBase* killer = ZombieShowTimer::ZombiePlayer;
    if (!killer || killer == &player || !killer->IsZombie()) return;
    const float d = FlatDistance(killer->Position(), player.Position());
    // The checks do not exclude each other: at distance 1.0 both Shield and Epinephrine are tried
    // in one frame, Shield first.
    if (d < kShieldDistance) PropUI::SpendAndUse(&player, PropType::Shield);
    if (player.BeDiscovered) PropUI::SpendAndUse(&player, PropType::InvisibleCloak);
    if (d < kBoostDistance) PropUI::SpendAndUse(&player, PropType::Epinephrine);
}

void AutoplayProps::AsKiller(GameManager& match, HumanBase& player, float frame) {
    if (!player.targets.empty()) {
        unseenSeconds_ = 0;
        PropUI::SpendAndUse(&player, PropType::Epinephrine);
        return;
    }
    unseenSeconds_ += frame;
    // The count restarts only when SpendAndUse reports success, so a refused radar is tried again
    // next frame.
    if (unseenSeconds_ >= kRadarAfterSeconds && PropUI::SpendAndUse(&player, PropType::Radar)) unseenSeconds_ = 0;
    for (ButtonProp* button : match.ButtonProps())
        if (button && !button->isTouch() &&
            FlatDistance(button->transform().position(), player.Position()) < kTrapAtSwitch) {
            PropUI::SpendAndUse(&player, PropType::SetTrap);
            return;
        }
}
