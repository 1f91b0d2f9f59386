// The autoplay policy as a survivor: switches in a planned order, out of the killer's sight,
// rescues only when safe, then out through the door.
#include <algorithm>
#include <cmath>

#include "app/AutoplayGeometry.h"
#include "app/AutoplayPolicy.h"
#include "combat/vision/FieldOfView.h"
#include "match/controller/GameManager.h"
#include "match/level_objects/ButtonProp.h"
#include "match/level_objects/Door.h"
#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Physics.h"

namespace {

using autoplay::Flat;
using autoplay::FlatDistance;

constexpr float kPanicDistance = 3.5f;    // a killer this close is fled from, seen or not ...
constexpr float kSeenFleeDistance = 7.0f; // ... and one this close while it sees us
constexpr float kFleeStep = 3.5f;         // how far ahead the flight's candidate points lie
constexpr int kFleeDirections = 12;
constexpr float kMinFleeSeconds = 0.6f;
constexpr float kErrandWeight = 1.5f;
constexpr float kMaxHideSeconds = 1.5f;   // wait this long for a watched switch to come free
constexpr int kFleeReplanFrames = 10;     // a flight keeps its heading this many frames
constexpr float kBodyClearance = 0.4f;    // stop this short of a wall
constexpr float kSwitchDanger = 4.0f;     // a switch this near the killer waits
constexpr float kConeMargin = 1.0f;       // keep this far outside the cone's reach
constexpr float kConeAngleMargin = 15.0f; // and this many degrees off its edge
constexpr float kRescueReach = 0.6f;      // stand still this close to a fallen team mate
constexpr float kRescueDetour = 8.0f;     // go and rescue team mates at most this far away
constexpr float kRescueSafeDistance = 8.0f;  // while the killer is at least this far
constexpr float kRescueKeepDistance = 6.0f;  // and, once begun, until it comes this near
constexpr float kDoorStuckSeconds = 1.0f; // in a door's reach this long without getting out
constexpr float kDoorBackOff = 2.5f;
constexpr float kReached = 1.0f;
constexpr float kDegrees = 57.29578f;

engine::LayerMask Walls() {
    static const engine::LayerMask mask = engine::MaskOf({"Wall"});
    return mask;
}

// How far one can walk straight from `from` along `dir` (unit) before a wall, up to `length`.
float ClearRun(engine::Vector3 from, engine::Vector3 dir, float length) {
    engine::RaycastHit hit;
    const engine::Vector3 origin = from + engine::Vector3::Up() * 0.5f;
    if (!engine::physics::Raycast(origin, dir, hit, length, Walls(), engine::QueryTriggers::Ignore)) return length;
    return std::max(0.0f, hit.distance - kBodyClearance);
}

bool WallBetween(engine::Vector3 a, engine::Vector3 b) {
    const engine::Vector3 d = Flat(b - a);
    const float length = d.Magnitude();
    if (length < 1e-3f) return false;
    engine::RaycastHit hit;
    return engine::physics::Raycast(a + engine::Vector3::Up() * 0.5f, d / length, hit, length, Walls(),
                                    engine::QueryTriggers::Ignore);
}

}  // namespace

engine::Vector3 AutoplayPolicy::DecideSurvivor(engine::World& world, GameManager& match, HumanBase& player) {
    const engine::Vector3 at = player.Position();
    const bool doorOpen = autoplay::NearestOpenDoor(match, at) != nullptr;
    HumanBase* killer = autoplay::TheKiller(player);
    // A stunned or winding-up killer is no danger for the moment. A flight, once begun, lasts
    // a little while, so that the policy does not flap between fleeing and its errand.
    if (killer && !killer->IsStop) {
        const float d = FlatDistance(killer->Position(), at);
        if (d < kPanicDistance || (player.BeDiscovered && d < kSeenFleeDistance)) fleeSeconds_ = kMinFleeSeconds;
        if (fleeSeconds_ > 0) {
            fleeSeconds_ -= kFrame;
            SetAim(match, player, Aim::Flee);
            return FleeFrom(player, *killer, ErrandDirection(match, player, doorOpen));
        }
    }
    fleeSeconds_ = 0;
    if (doorOpen) {
        SetAim(match, player, Aim::Exit);
        return ExitDoor(world, match, player);
    }
    engine::Vector3 fallen;
    if (FallenTeamMate(match, player, fallen) && SafeToRescue(player, killer, fallen)) {
        SetAim(match, player, Aim::Rescue);
        if (FlatDistance(fallen, at) <= kRescueReach) return engine::Vector3::Zero();
        return Towards(world, player, fallen);
    }
    engine::Vector3 target;
    // Every switch left is watched: keep away from the killer a moment, then dare the one
    // farthest from it (the clock favours the killer).
    const bool dare = hideSeconds_ > kMaxHideSeconds;
    if (NextSwitch(match, at, dare ? nullptr : killer, target, killer)) {
        hideSeconds_ = 0;
        SetAim(match, player, Aim::Switch);
        return Towards(world, player, target);
    }
    hideSeconds_ += kFrame;
    SetAim(match, player, Aim::Hide);
    if (killer && Exposed(*killer, at, kConeMargin)) return FleeFrom(player, *killer, engine::Vector3::Zero());
    return engine::Vector3::Zero();
}

bool AutoplayPolicy::Exposed(const HumanBase& killer, engine::Vector3 point, float margin) const {
    const FieldOfView* cone = cone_.Get();
    const float reach = (cone ? cone->viewRadius : 5.0f) + margin;
    const float halfAngle = (cone ? cone->viewAngle : 60.0f) / 2 + kConeAngleMargin;
    const engine::Vector3 to = Flat(point - killer.Position());
    const float d = to.Magnitude();
    if (d > reach) return false;
    if (d < 1e-3f) return true;
    const engine::Vector3 forward = Flat(killer.transform().forward()).Normalized();
    const float cosine = std::clamp(engine::Vector3::Dot(forward, to / d), -1.0f, 1.0f);
    return std::acos(cosine) * kDegrees <= halfAngle && !WallBetween(killer.Position(), point);
}

// Which way the survivor's errand lies: the open exit, else its next switch.
engine::Vector3 AutoplayPolicy::ErrandDirection(GameManager& match, HumanBase& player, bool doorOpen) {
    const engine::Vector3 at = player.Position();
    engine::Vector3 goal;
    if (doorOpen) {
        Door* door = autoplay::NearestOpenDoor(match, at);
        if (!door) return engine::Vector3::Zero();
        goal = door->transform().position();
    } else if (!NextSwitch(match, at, nullptr, goal)) {
        return engine::Vector3::Zero();
    }
    const engine::Vector3 d = Flat(goal - at);
    return d.SqrMagnitude() > 1e-6f ? d.Normalized() : engine::Vector3::Zero();
}

// The flight: of a ring of points a few steps away, the one farthest from the killer that
// can be walked to in a straight line, better still one behind a wall from it, and on the
// way of the errand when it can be.
engine::Vector3 AutoplayPolicy::FleeFrom(HumanBase& player, const HumanBase& killer, engine::Vector3 errand) {
    hasPath_ = false;  // the flight steers straight; the next walk plans afresh
    if (fleeHeadingFrames_-- > 0) return fleeHeading_;
    fleeHeadingFrames_ = kFleeReplanFrames;
    const engine::Vector3 at = player.Position();
    const engine::Vector3 from = killer.Position();
    engine::Vector3 away = Flat(at - from);
    away = away.SqrMagnitude() > 1e-6f ? away.Normalized() : engine::Vector3::Right();
    float bestScore = -1e9f;
    engine::Vector3 best = away;
    for (int i = 0; i < kFleeDirections; ++i) {
        const float angle = 6.2831853f * static_cast<float>(i) / kFleeDirections;
        const engine::Vector3 dir{std::cos(angle), 0, std::sin(angle)};
        const float run = ClearRun(at, dir, kFleeStep);
        if (run < 0.5f) continue;  // a wall at once: a corner, not a way out
        const engine::Vector3 end = at + dir * run;
        float score = FlatDistance(end, from) + 0.5f * run;
        if (engine::Vector3::Dot(dir, away) < -0.2f) score -= 4.0f;  // never past the killer
        if (WallBetween(from, end)) score += 2.0f;
        score += kErrandWeight * engine::Vector3::Dot(dir, errand);  // flee on the way, when one can
        if (score > bestScore) {
            bestScore = score;
            best = dir;
        }
    }
    fleeHeading_ = best;
    return best;
}

bool AutoplayPolicy::SafeToRescue(const HumanBase& player, const HumanBase* killer, engine::Vector3 fallen) const {
    if (!killer) return true;
    if (player.BeDiscovered) return false;
    // A rescue under way goes on until the killer comes clearly nearer (no flapping at the edge).
    const bool underWay = aim_ == Aim::Rescue;
    const float safe = underWay ? kRescueKeepDistance : kRescueSafeDistance;
    return FlatDistance(killer->Position(), player.Position()) >= safe &&
           FlatDistance(killer->Position(), fallen) >= safe && (underWay || !Exposed(*killer, fallen, kConeMargin));
}

engine::Vector3 AutoplayPolicy::ExitDoor(engine::World& world, GameManager& match, HumanBase& player) {
    const engine::Vector3 at = player.Position();
    Door* door = autoplay::NearestOpenDoor(match, at);
    if (!door) return engine::Vector3::Zero();
    const engine::Vector3 doorAt = door->transform().position();
    // Already inside the door's reach when the last switch went down: the escape counts only
    // on entering, so step back in and walk out again.
    if (FlatDistance(doorAt, at) < kDoorBackOff) nearDoorSeconds_ += kFrame;
    if (nearDoorSeconds_ > kDoorStuckSeconds) {
        stepBack_ = true;
        nearDoorSeconds_ = 0;
    }
    if (stepBack_) {
        const engine::Vector3 inside = doorAt - Flat(door->dirdir).Normalized() * (kDoorBackOff + 0.5f);
        if (FlatDistance(inside, at) < kReached) stepBack_ = false;
        return Towards(world, player, inside);
    }
    return Towards(world, player, doorAt);
}

const std::vector<ButtonProp*>& AutoplayPolicy::WorkSwitches(GameManager& match, engine::Vector3 from) {
    Door* kept = workDoor_.Get();
    if (kept && (kept->propSize <= 0 || !kept->groups)) kept = nullptr;
    Door* best = kept;
    float bestDistance = kept ? FlatDistance(kept->transform().position(), from) : 0;
    for (Door* door : match.doors()) {
        if (!door || door->propSize <= 0 || !door->groups) continue;
        const float d = FlatDistance(door->transform().position(), from);
        // The exit worked on keeps its place unless another needs fewer presses: walking
        // about must not swap the plan from one exit's switches to another's.
        const bool better = !best || door->propSize < best->propSize ||
                            (!kept && door->propSize == best->propSize && d < bestDistance);
        if (better) {
            best = door;
            bestDistance = d;
        }
    }
    workDoor_ = engine::Handle<Door>(best);
    return best ? best->groups->bounds() : match.ButtonProps();
}

void AutoplayPolicy::PlanSwitches(const std::vector<ButtonProp*>& switches, engine::Vector3 from) {
    plannedFor_ = &switches;
    std::array<int, kMaxPlanned> up{};
    int n = 0;
    for (std::size_t i = 0; i < switches.size() && n < static_cast<int>(kMaxPlanned); ++i)
        if (switches[i] && !switches[i]->isTouch()) up[static_cast<std::size_t>(n++)] = static_cast<int>(i);
    // Before the reveal every switch is down and inert: plan them all.
    if (n == 0)
        for (std::size_t i = 0; i < switches.size() && n < static_cast<int>(kMaxPlanned); ++i)
            if (switches[i]) up[static_cast<std::size_t>(n++)] = static_cast<int>(i);
    switchesUp_ = n;
    planned_ = n;
    plan_ = up;
    if (n < 2) return;
    // The shortest walk through all of them (straight distances, every order: n is small).
    const auto position = [&](int i) { return switches[static_cast<std::size_t>(i)]->transform().position(); };
    std::sort(up.begin(), up.begin() + n);
    float best = 1e9f;
    do {
        float length = FlatDistance(from, position(up[0]));
        for (int i = 1; i < n && length < best; ++i)
            length += FlatDistance(position(up[static_cast<std::size_t>(i - 1)]), position(up[static_cast<std::size_t>(i)]));
        if (length < best) {
            best = length;
            plan_ = up;
        }
    } while (std::next_permutation(up.begin(), up.begin() + n));
}

// The cone is looked for again only when something may have become findable since the last
// look found none: walking every object each frame cost 7 % of a match.
void AutoplayPolicy::FindCone(const engine::World& world) {
    if (cone_ || (coneSearchedIn_ == &world && coneSearchedAt_ == world.findableVersion())) return;
    cone_ = engine::Handle<FieldOfView>(world.FindObjectOfType<FieldOfView>());
    coneSearchedIn_ = &world;
    coneSearchedAt_ = cone_ ? kNeverSearched : world.findableVersion();
}

bool AutoplayPolicy::NextSwitch(GameManager& match, engine::Vector3 from, const HumanBase* killer,
                                engine::Vector3& out, const HumanBase* farFrom) {
    if (autoplay::NearestOpenDoor(match, from) && match.upDoor()) return false;
    FindCone(match.world());
    const std::vector<ButtonProp*>& switches = WorkSwitches(match, from);
    int up = 0;
    for (ButtonProp* b : switches) up += b && !b->isTouch();
    if (up != switchesUp_ || planned_ == 0 || plannedFor_ != &switches) PlanSwitches(switches, from);
    const bool anyLive = up > 0;
    bool found = false;
    float farthest = -1;
    for (int k = 0; k < planned_; ++k) {
        ButtonProp* b = switches[static_cast<std::size_t>(plan_[static_cast<std::size_t>(k)])];
        if (!b || (anyLive && b->isTouch())) continue;
        const engine::Vector3 p = b->transform().position();
        if (killer && !killer->IsStop &&
            (FlatDistance(p, killer->Position()) < kSwitchDanger || Exposed(*killer, p, 0))) continue;
        if (!farFrom) {
            out = p;
            return true;
        }
        const float d = FlatDistance(p, farFrom->Position());
        if (d > farthest) {
            farthest = d;
            out = p;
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
