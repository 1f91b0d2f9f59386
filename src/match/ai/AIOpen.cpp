/*
 * Walks a survivor to the closest exit as an animator state. The destination is set once on entry,
 * and the updates only decide when to leave: a stopped or frozen match, death or the end of the
 * countdown clears "Open", while being seen also raises "Escape". Leaving finishes the countdown,
 * which is what makes later visits brief.
 */
#include "match/ai/AIOpen.h"

#include <vector>

#include "match/ai/AIControl.h"
#include "match/controller/GameManager.h"
#include "match/level_objects/Door.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {
constexpr float kFrozenSpeed = 0.01f;
}

void AIOpen::Init(engine::Animator& animator) {
    IsInit = true;
    player = animator.gameObject().GetComponent<AIControl>();
    updateTime = MyTimer(kFirstVisitSeconds);
}

void AIOpen::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    if (!IsInit) Init(animator);
    if (player) HeadForNearestDoor();
}

void AIOpen::OnStateExit(engine::Animator&, const engine::AnimatorStateInfo&) { updateTime.SetFinish(); }

void AIOpen::HeadForNearestDoor() {
    const Door* nearest = nullptr;
    float best = 0;
    for (const Door* door : GameManager::Instance()->doors()) {
        if (!door) continue;
        const float d = engine::Vector3::Distance(player->Position(), door->transform().position());
        // The null test lets the first door in whatever its distance, so the 0 in best is never
        // compared. On a tie the earlier door stays.
        if (nearest && d >= best) continue;
        nearest = door;
        best = d;
    }
    // The length of dirdir does not matter: a door at (10,0,0) with dirdir (0,0,3) gives (10,0,2).
    if (nearest) player->SetTarget(nearest->transform().position() + nearest->dirdir.Normalized() * kPastTheDoor);
}

void AIOpen::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    if (!IsInit) Init(animator);
    if (!player) return;
    if (player->IsStop || player->IsDead || GameManager::Speed <= kFrozenSpeed) {
        player->SetDecision("Open", false);
        return;
    }
    if (player->BeDiscovered) {
        player->SetDecision("Open", false);
        player->SetDecision("Escape", true);
        return;
    }
    updateTime.OnUpdate(player->world().time().deltaTime);
    if (updateTime.IsFinish) player->SetDecision("Open", false);
}
