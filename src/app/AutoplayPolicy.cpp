#include "app/AutoplayPolicy.h"

#include "app/AutoplayGeometry.h"

#include "match/characters/HumanBase.h"
#include "match/characters/PlayerControl.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchTimeline.h"
#include "match/level_objects/Door.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationSystem.h"

namespace {

using autoplay::Flat;
using autoplay::FlatDistance;

constexpr float kRunningMatch = 0.01f;
constexpr int kReplanFrames = 12;          // a new path five times a second
constexpr float kReplanGoalMove = 0.5f;    // or as soon as the goal moved this far
constexpr int kStuckFrames = 30;           // half a second walking ...
constexpr float kStuckDistance = 0.25f;    // ... and not this far: stuck
constexpr int kSideStepFrames = 18;
constexpr float kCornerReached = 0.12f;  // nearer cuts wall corners and sticks on them

engine::NavSurface* Surface(const engine::World& world) {
    engine::NavigationSystem* navigation = engine::NavigationSystem::Of(world);
    return navigation ? navigation->surface() : nullptr;
}

}  // namespace

void AutoplayPolicy::Reset() {
    hasPath_ = false;
    replanIn_ = 0;
    patrolIndex_ = 0;
    nearDoorSeconds_ = 0;
    stepBack_ = false;
    held_ = false;
    direction_ = engine::Vector3::Zero();
    props_.Reset();
    aim_ = Aim::None;
    cone_ = {};
    coneSearchedIn_ = nullptr;
    coneSearchedAt_ = kNeverSearched;
    planned_ = 0;
    switchesUp_ = -1;
    plannedFor_ = nullptr;
    workDoor_ = {};
    stuckFrames_ = 0;
    sideStepFrames_ = 0;
    wasUp_.fill(false);
    chasePressSeconds_ = 0;
    fleeSeconds_ = 0;
    hideSeconds_ = 0;
    fleeHeadingFrames_ = 0;
}

void AutoplayPolicy::Feed(engine::World& world, GameManager* match) {
    // A teaching overlay pauses the whole game until the next tap: tap it.
    if (world.time().timeScale == 0) {
        TapOverlay();
        return;
    }
    HumanBase* player = PlayerControl::Instance;
    engine::Vector3 direction = engine::Vector3::Zero();
    if (match && player && GameManager::Speed > kRunningMatch) {
        direction = Unstick(*player, Decide(world, *match, *player));
        props_.Use(*match, *player, kFrame);
    }
    Press(direction);
}

engine::Vector3 AutoplayPolicy::Unstick(const HumanBase& player, engine::Vector3 direction) {
    if (sideStepFrames_ > 0) {
        --sideStepFrames_;
        return sideStep_;
    }
    if (direction.SqrMagnitude() < 1e-6f || player.IsStop) {
        stuckFrames_ = 0;
        return direction;
    }
    if (stuckFrames_ == 0) stuckFrom_ = player.Position();
    if (++stuckFrames_ < kStuckFrames) return direction;
    stuckFrames_ = 0;
    if (FlatDistance(player.Position(), stuckFrom_) > kStuckDistance) return direction;
    // Walking and going nowhere (a wall corner, a team mate in a doorway): a step to the side,
    // to each side in turn, then a fresh path.
    const engine::Vector3 d = Flat(direction).Normalized();
    sideStepLeft_ = !sideStepLeft_;
    sideStep_ = sideStepLeft_ ? engine::Vector3{-d.z, 0, d.x} : engine::Vector3{d.z, 0, -d.x};
    sideStepFrames_ = kSideStepFrames;
    hasPath_ = false;
    return sideStep_;
}

void AutoplayPolicy::TapOverlay() {
    const engine::Vector2 touch{kTouchX, kTouchY};
    if (held_) {
        engine::Input::PointerUp(touch);
        held_ = false;
        return;  // the press comes in the next frame
    }
    engine::Input::PointerDown(touch);
    engine::Input::PointerUp(touch);
}

void AutoplayPolicy::Press(engine::Vector3 direction) {
    direction_ = direction;
    const engine::Vector2 touch{kTouchX, kTouchY};
    if (direction.SqrMagnitude() < 1e-6f) {
        if (held_) engine::Input::PointerUp(touch);
        held_ = false;
        return;
    }
    if (!held_) engine::Input::PointerDown(touch);
    held_ = true;
    // The camera looks along -x: dragging up walks towards -x, dragging right towards +z.
    const engine::Vector3 d = Flat(direction).Normalized();
    engine::Input::PointerMove({kTouchX + d.z * kDragPixels, kTouchY - d.x * kDragPixels});
}

engine::Vector3 AutoplayPolicy::Decide(engine::World& world, GameManager& match, HumanBase& player) {
    if (player.IsDead || player.IsWin || player.IsStop) return engine::Vector3::Zero();
    if (!player.IsZombie()) return DecideSurvivor(world, match, player);
    engine::Vector3 goal;
    return DecideKiller(match, player, goal) ? Towards(world, player, goal) : engine::Vector3::Zero();
}

engine::Vector3 AutoplayPolicy::Towards(engine::World& world, HumanBase& player, engine::Vector3 goal) {
    const engine::Vector3 at = player.Position();
    engine::NavSurface* surface = Surface(world);
    if (!surface) return Flat(goal - at);
    if (!hasPath_ || --replanIn_ <= 0 || FlatDistance(goal, goal_) > kReplanGoalMove) {
        // Walking goes round by the floor where it can: a window is taken only when there is
        // no other way (a survivor at a window must walk straight into it to jump).
        const int floorOnly = engine::kNavAllAreas & ~(1 << HumanBase::kWindowAreaBit);
        engine::NavPathStatus status = surface->CalculatePath(at, goal, floorOnly, path_);
        if (status != engine::NavPathStatus::Complete && !player.IsZombie())
            status = surface->CalculatePath(at, goal, HumanBase::kSurvivorAreaMask, path_);
        hasPath_ = status != engine::NavPathStatus::Invalid && path_.cornerCount > 0;
        replanIn_ = kReplanFrames;
    }
    goal_ = goal;
    if (!hasPath_) return Flat(goal - at);
    // The first corner is where the path was planned from, already behind us: walk to the
    // next one not yet reached.
    for (int i = 1; i < path_.cornerCount; ++i) {
        const engine::Vector3 corner = path_.corners[static_cast<std::size_t>(i)];
        if (FlatDistance(corner, at) <= kCornerReached || PassedCorner(i, at)) continue;
        return Flat(corner - at);
    }
    return engine::Vector3::Zero();
}

// A corner already left behind along the way to the next one. A path planned afresh just past
// the start of a window's link begins with that start again; walking back to it would never
// let the character walk straight into the window.
bool AutoplayPolicy::PassedCorner(int i, engine::Vector3 at) const {
    if (i + 1 >= path_.cornerCount) return false;
    const engine::Vector3 corner = path_.corners[static_cast<std::size_t>(i)];
    const engine::Vector3 next = path_.corners[static_cast<std::size_t>(i + 1)];
    return engine::Vector3::Dot(Flat(corner - at), Flat(next - corner)) < 0;
}

const char* AutoplayPolicy::AimName(Aim aim) {
    switch (aim) {
        case Aim::Switch: return "heads for a switch";
        case Aim::Flee: return "flees the killer";
        case Aim::Hide: return "keeps out of sight";
        case Aim::Rescue: return "rescues a team mate";
        case Aim::Exit: return "heads for the exit";
        case Aim::Chase: return "chases a survivor";
        case Aim::Patrol: return "patrols the switches";
        case Aim::PressedSwitch: return "runs to a pressed switch";
        case Aim::None: break;
    }
    return "waits";
}

void AutoplayPolicy::SetAim(GameManager& match, HumanBase& player, Aim aim) {
    if (aim == aim_) return;
    aim_ = aim;
    if (MatchTimeline* timeline = match.timeline()) timeline->Record(MatchEventKind::Autoplay, &player, AimName(aim));
}
