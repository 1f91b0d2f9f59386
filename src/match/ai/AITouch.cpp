/*
 * Sends a survivor to a switch as an animator state. Entry picks the switch and stores its
 * position in the group's list, and each update looks it up again by that index to see whether it
 * is still worth walking to. The state ends when the switch has been touched, no presses remain,
 * the match stops or freezes, or the character dies; being seen hands over to "Escape".
 */
#include "match/ai/AITouch.h"

#include <vector>

#include "match/ai/AIControl.h"
#include "match/controller/GameManager.h"
#include "match/level_objects/ButtonProp.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace {
constexpr float kFrozenSpeed = 0.01f;
}

void AITouch::Init(engine::Animator& animator) {
    IsInit = true;
    player = animator.gameObject().GetComponent<AIControl>();
}

void AITouch::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    if (!IsInit) Init(animator);
    // The index outlives a visit, so without this reset an old choice could remain when no switch
    // qualifies now.
    Index = -1;
    if (!player) return;
    const std::vector<ButtonProp*>& buttons = GameManager::Instance()->ButtonProps();
    float best = kSearchStartDistance;
    for (int i = 0; i < static_cast<int>(buttons.size()); ++i) {
        const ButtonProp* b = buttons[static_cast<std::size_t>(i)];
        // Touched switches are skipped before distances are compared: with switches at 6, 3
        // (touched) and 4 units, Index ends at 2.
        if (!b || b->isTouch()) continue;
        const float d = engine::Vector3::Distance(player->Position(), b->transform().position());
        if (d >= best) continue;
        best = d;
        Index = i;
    }
    if (Index >= 0) player->SetTarget(buttons[static_cast<std::size_t>(Index)]->transform().position());
}

bool AITouch::ChosenSwitchUntouched() const {
    if (Index < 0) return true;
    const std::vector<ButtonProp*>& buttons = GameManager::Instance()->ButtonProps();
    // The list is fetched anew each time, so the stored index is checked against its present size
    // before use.
    if (Index >= static_cast<int>(buttons.size())) return false;
    const ButtonProp* b = buttons[static_cast<std::size_t>(Index)];
    return b && !b->isTouch();
}

void AITouch::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    if (!IsInit) Init(animator);
    if (!player) return;
    if (player->IsStop || player->IsDead || GameManager::Speed <= kFrozenSpeed) {
        player->SetDecision("Touch", false);
        return;
    }
    if (player->BeDiscovered) {
        player->SetDecision("Touch", false);
        player->SetDecision("Escape", true);
        return;
    }
    if (GameManager::Instance()->ButtonSize() > 0 && ChosenSwitchUntouched()) return;
    player->SetDecision("Touch", false);
}
