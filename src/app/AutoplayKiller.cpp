// The autoplay policy as the killer: chase what the cone sees, run to a switch that just went
// down, else patrol the switches, and the exit once it is open.
#include "app/AutoplayGeometry.h"
#include "app/AutoplayPolicy.h"
#include "match/controller/GameManager.h"
#include "match/level_objects/ButtonProp.h"
#include "match/level_objects/Door.h"
#include "platform/core/Transform.h"

namespace {

using autoplay::FlatDistance;

constexpr float kPatrolReached = 1.0f;
// How long a pressed switch draws the killer (the presser is still near it).
constexpr float kPressedSwitchSeconds = 4.0f;

}  // namespace

bool AutoplayPolicy::DecideKiller(GameManager& match, HumanBase& player, engine::Vector3& goal) {
    const engine::Vector3 at = player.Position();
    HumanBase* prey = nullptr;
    float best = 0;
    for (const engine::Handle<HumanBase>& seen : player.targets) {
        HumanBase* h = seen.Get();
        if (!h || h->IsDead || h->IsWin) continue;
        const float d = FlatDistance(h->Position(), at);
        if (!prey || d < best) {
            prey = h;
            best = d;
        }
    }
    const bool pressed = SwitchJustPressed(match, pressedAt_);
    if (prey) {
        SetAim(match, player, Aim::Chase);
        goal = prey->Position();
        return true;
    }
    // The hint shows where a switch went down: its presser is still about.
    if (pressed) chasePressSeconds_ = kPressedSwitchSeconds;
    if (chasePressSeconds_ > 0) {
        chasePressSeconds_ -= kFrame;
        if (FlatDistance(pressedAt_, at) > kPatrolReached) {
            SetAim(match, player, Aim::PressedSwitch);
            goal = pressedAt_;
            return true;
        }
        chasePressSeconds_ = 0;
    }
    // Nobody in sight: the survivors come to the switches, and to the door once it is open.
    SetAim(match, player, Aim::Patrol);
    if (match.upDoor() && match.ButtonSize() <= 0) {
        goal = match.upDoor()->transform().position();
        return true;
    }
    const auto& switches = match.ButtonProps();
    if (switches.empty()) return false;
    patrolIndex_ %= static_cast<int>(switches.size());
    engine::Vector3 point = switches[static_cast<std::size_t>(patrolIndex_)]->transform().position();
    if (FlatDistance(point, at) < kPatrolReached) {
        patrolIndex_ = (patrolIndex_ + 1) % static_cast<int>(switches.size());
        point = switches[static_cast<std::size_t>(patrolIndex_)]->transform().position();
    }
    goal = point;
    return true;
}

bool AutoplayPolicy::SwitchJustPressed(GameManager& match, engine::Vector3& out) {
    const std::vector<ButtonProp*>& switches = match.ButtonProps();
    bool pressed = false;
    for (std::size_t i = 0; i < switches.size() && i < kMaxPlanned; ++i) {
        ButtonProp* b = switches[i];
        const bool up = b && !b->isTouch();
        // Only a switch seen live that is down now was pressed (before the reveal none is live).
        if (wasUp_[i] && !up && b) {
            out = b->transform().position();
            pressed = true;
        }
        wasUp_[i] = up;
    }
    return pressed;
}
