// The autoplay policy as the killer: chase what the cone sees, run to a switch that just went
// down, else patrol the switches, and the exit once it is open.
#include <array>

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
    // Nobody in sight: the survivors come to the switches, and to the exits once they open.
    SetAim(match, player, Aim::Patrol);
    std::array<engine::Vector3, kMaxPatrol> points;
    int count = 0;
    for (Door* door : match.doors())
        if (door && door->propSize <= 0 && match.upDoor() && count < static_cast<int>(kMaxPatrol))
            points[static_cast<std::size_t>(count++)] = door->transform().position();
    if (count == 0)
        autoplay::ForEachSwitch(match, [&](ButtonProp& b, Door& door) {
            if (door.propSize > 0 && !b.isTouch() && count < static_cast<int>(kMaxPatrol))
                points[static_cast<std::size_t>(count++)] = b.transform().position();
        });
    // Before the reveal no switch is live yet: the main group's are where survivors will go.
    if (count == 0)
        for (ButtonProp* b : match.ButtonProps())
            if (b && count < static_cast<int>(kMaxPatrol)) points[static_cast<std::size_t>(count++)] = b->transform().position();
    if (count == 0) return false;
    patrolIndex_ %= count;
    if (FlatDistance(points[static_cast<std::size_t>(patrolIndex_)], at) < kPatrolReached)
        patrolIndex_ = (patrolIndex_ + 1) % count;
    goal = points[static_cast<std::size_t>(patrolIndex_)];
    return true;
}

bool AutoplayPolicy::SwitchJustPressed(GameManager& match, engine::Vector3& out) {
    bool pressed = false;
    std::size_t i = 0;
    autoplay::ForEachSwitch(match, [&](ButtonProp& b, Door&) {
        if (i >= kMaxPatrol) return;
        const bool up = !b.isTouch();
        // Only a switch seen live that is down now was pressed (before the reveal none is live).
        if (wasUp_[i] && !up) {
            out = b.transform().position();
            pressed = true;
        }
        wasUp_[i++] = up;
    });
    return pressed;
}
