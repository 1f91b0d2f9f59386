/*
 * Holds a character in its chase while it has targets, and clears the "Chase" decision when it is
 * stopped or dead, the match is frozen, or the give-up countdown ends. Setup runs on the first
 * enter or update and its pointers are kept from then on. The static helpers work on their
 * arguments alone and touch none of this state.
 */
#include "match/ai/AIChase.h"

#include "match/ai/AIControl.h"
#include "match/controller/GameManager.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace {
constexpr float kFrozenSpeed = 0.01f;
}

void AIChase::Init(engine::Animator& animator) {
    IsInit = true;
    player = animator.gameObject().GetComponent<AIControl>();
    animControl = player ? player->animControl : nullptr;
    const AI_Parameter ai = player ? player->aiParameter : AI_Parameter{};
    // The give-up time is drawn once per Init, so later chases reuse the same span; ReStart only
    // resets the elapsed time.
    updateTime = MyTimer(animator.world().random().Range(ai.ZombieGiveUpChaseTime.x, ai.ZombieGiveUpChaseTime.y));
}

void AIChase::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    if (!IsInit) Init(animator);
}

void AIChase::OnStateUpdate(engine::Animator& animator, const engine::AnimatorStateInfo&) {
    if (!IsInit) Init(animator);
    if (!player) return;
    if (player->IsStop || player->IsDead || GameManager::Speed < kFrozenSpeed) {
        player->SetDecision("Chase", false);
        return;
    }
    if (!player->targets.empty()) {
        // Only an unbroken stretch without targets ends the chase: with a span of 3 seconds, a
        // sighting after 2.9 starts the count again from 0.
        updateTime.ReStart();
        return;
    }
    updateTime.OnUpdate(GameManager::DeltaTime());
    if (updateTime.IsFinish) player->SetDecision("Chase", false);
}

int AIChase::FindNearIndex(engine::Vector3 pos, const std::vector<engine::Handle<HumanBase>>& targets) {
    int best = -1;
    float bestDistance = kMaxTargetDistance;
    for (int i = 0; i < static_cast<int>(targets.size()); ++i) {
        const HumanBase* h = targets[static_cast<std::size_t>(i)].Get();
        if (!h || h->IsDead) continue;
        const float d = engine::Vector3::Distance(pos, h->Position());
        // The strict comparison keeps the earlier index on a tie. Living targets at distances
        // 0.05, 6 and 4 give index 2: the first is too near, and 4 beats 6.
        if (d < kMinTargetDistance || d >= bestDistance) continue;
        best = i;
        bestDistance = d;
    }
    return best;
}

bool AIChase::IsInRange(engine::Vector3 pos, engine::Vector3 point, float value) {
    return engine::Vector3::Distance(pos, point) < value;
}

float AIChase::DirAngle(engine::Vector3 forward, engine::Vector3 dir) { return engine::Vector3::Angle(forward, dir); }

// The limit itself counts as inside, unlike in IsInRange. The angle is measured to either side of
// forward, so 45 accepts a cone 90 degrees wide.
bool AIChase::IsInAngle(engine::Vector3 forward, engine::Vector3 dir, float angle) {
    return DirAngle(forward, dir) <= angle;
}
