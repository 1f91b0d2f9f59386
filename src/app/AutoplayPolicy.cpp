#include "app/AutoplayPolicy.h"

#include "match/characters/HumanBase.h"
#include "match/characters/PlayerControl.h"
#include "match/controller/GameManager.h"
#include "match/level_objects/ButtonProp.h"
#include "match/level_objects/Door.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavigationSystem.h"

namespace {

constexpr float kRunningMatch = 0.01f;
constexpr int kReplanFrames = 12;          // a new path five times a second
constexpr float kReplanGoalMove = 0.5f;    // or as soon as the goal moved this far
constexpr float kCornerReached = 0.3f;
constexpr float kFleeDistance = 3.0f;      // a killer this close is fled from ...
constexpr float kSeenFleeDistance = 4.5f;  // ... or this close while it sees us
constexpr float kFleeStep = 4.0f;
constexpr float kRescueReach = 0.6f;       // stand still this close to a fallen team mate
constexpr float kRescueDetour = 6.0f;      // go and rescue team mates at most this far away
constexpr float kDoorStuckSeconds = 1.0f;  // in a door's reach this long without getting out
constexpr float kDoorBackOff = 2.5f;
constexpr float kPatrolReached = 1.0f;
constexpr float kFrame = 1.0f / 60.0f;

engine::Vector3 Flat(engine::Vector3 v) { return {v.x, 0, v.z}; }

float FlatDistance(engine::Vector3 a, engine::Vector3 b) { return Flat(a - b).Magnitude(); }

engine::NavSurface* Surface(const engine::World& world) {
    engine::NavigationSystem* navigation = engine::NavigationSystem::Of(world);
    return navigation ? navigation->surface() : nullptr;
}

HumanBase* TheKiller(const HumanBase& player) {
    if (!ZombieShowTimer::HasZombie) return nullptr;
    HumanBase* killer = ZombieShowTimer::ZombiePlayer;
    return killer == &player ? nullptr : killer;
}

Door* NearestDoor(GameManager& match, engine::Vector3 from) {
    Door* best = nullptr;
    float bestDistance = 0;
    for (Door* door : match.doors()) {
        if (!door) continue;
        const float d = FlatDistance(door->transform().position(), from);
        if (!best || d < bestDistance) {
            best = door;
            bestDistance = d;
        }
    }
    return best;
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
        direction = Decide(world, *match, *player);
        props_.Use(*match, *player, kFrame);
    }
    Press(direction);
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

engine::Vector3 AutoplayPolicy::DecideSurvivor(engine::World& world, GameManager& match, HumanBase& player) {
    const engine::Vector3 at = player.Position();
    const bool doorOpen = match.upDoor() && match.ButtonSize() <= 0;
    if (HumanBase* killer = TheKiller(player); killer && !doorOpen) {
        const float d = FlatDistance(killer->Position(), at);
        if (d < kFleeDistance || (player.BeDiscovered && d < kSeenFleeDistance)) return AwayFrom(world, player, killer->Position());
    }
    if (doorOpen) {
        if (Door* door = NearestDoor(match, at)) {
            const engine::Vector3 doorAt = door->transform().position();
            // Already inside the door's reach when the last switch went down: the escape
            // counts only on entering, so step back in and walk out again.
            if (FlatDistance(doorAt, at) < kDoorBackOff) nearDoorSeconds_ += kFrame;
            if (nearDoorSeconds_ > kDoorStuckSeconds) {
                stepBack_ = true;
                nearDoorSeconds_ = 0;
            }
            if (stepBack_) {
                const engine::Vector3 inside = doorAt - Flat(door->dirdir).Normalized() * (kDoorBackOff + 0.5f);
                if (FlatDistance(inside, at) < kPatrolReached) stepBack_ = false;
                return Towards(world, player, inside);
            }
            return Towards(world, player, doorAt);
        }
    }
    engine::Vector3 fallen;
    if (FallenTeamMate(match, player, fallen)) {
        if (FlatDistance(fallen, at) <= kRescueReach) return engine::Vector3::Zero();
        return Towards(world, player, fallen);
    }
    engine::Vector3 target;
    if (NearestSwitch(match, at, target)) return Towards(world, player, target);
    return engine::Vector3::Zero();
}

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
    if (prey) {
        goal = prey->Position();
        return true;
    }
    // Nobody in sight: the survivors come to the switches, and to the door once it is open.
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

engine::Vector3 AutoplayPolicy::Towards(engine::World& world, HumanBase& player, engine::Vector3 goal) {
    const engine::Vector3 at = player.Position();
    engine::NavSurface* surface = Surface(world);
    if (!surface) return Flat(goal - at);
    if (!hasPath_ || --replanIn_ <= 0 || FlatDistance(goal, goal_) > kReplanGoalMove) {
        const int areas = player.IsZombie() ? engine::kNavAllAreas & ~(1 << HumanBase::kWindowAreaBit)
                                            : HumanBase::kSurvivorAreaMask;
        hasPath_ = surface->CalculatePath(at, goal, areas, path_) != engine::NavPathStatus::Invalid &&
                   path_.cornerCount > 0;
        replanIn_ = kReplanFrames;
    }
    goal_ = goal;
    if (!hasPath_) return Flat(goal - at);
    for (int i = 0; i < path_.cornerCount; ++i) {
        const engine::Vector3 corner = path_.corners[static_cast<std::size_t>(i)];
        if (FlatDistance(corner, at) > kCornerReached) return Flat(corner - at);
    }
    return engine::Vector3::Zero();
}

engine::Vector3 AutoplayPolicy::AwayFrom(engine::World& world, HumanBase& player, engine::Vector3 danger) {
    const engine::Vector3 at = player.Position();
    engine::Vector3 away = Flat(at - danger);
    away = away.SqrMagnitude() > 1e-6f ? away.Normalized() : engine::Vector3::Right();
    engine::Vector3 goal = at + away * kFleeStep;
    if (engine::NavSurface* surface = Surface(world)) {
        engine::NavHit hit;
        if (surface->SamplePosition(goal, hit, kFleeStep, HumanBase::kSurvivorAreaMask)) goal = hit.position;
    }
    return Towards(world, player, goal);
}

bool AutoplayPolicy::NearestSwitch(GameManager& match, engine::Vector3 from, engine::Vector3& out) const {
    if (match.ButtonSize() <= 0 && match.upDoor()) return false;
    // Before the reveal (and while they rise) the switches are not live yet: head for the
    // nearest one anyway and be there when it is.
    const bool anyLive = [&] {
        for (ButtonProp* b : match.ButtonProps())
            if (b && !b->isTouch()) return true;
        return false;
    }();
    bool found = false;
    float best = 0;
    for (ButtonProp* b : match.ButtonProps()) {
        if (!b || (anyLive && b->isTouch())) continue;
        const float d = FlatDistance(b->transform().position(), from);
        if (!found || d < best) {
            out = b->transform().position();
            best = d;
            found = true;
        }
    }
    return found;
}

bool AutoplayPolicy::FallenTeamMate(GameManager& match, HumanBase& player, engine::Vector3& out) const {
    const engine::Vector3 at = player.Position();
    bool found = false;
    float best = 0;
    for (HumanBase* h : match.humanBases) {
        if (!h || h == &player || !h->IsDead || h->IsZombie()) continue;
        const float d = FlatDistance(h->Position(), at);
        if (d > kRescueDetour) continue;
        if (!found || d < best) {
            out = h->Position();
            best = d;
            found = true;
        }
    }
    return found;
}
