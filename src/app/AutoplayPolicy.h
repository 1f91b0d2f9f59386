#pragma once
// The autoplay policy: a simple player that drives the player's character through the
// pointer, exactly as a mouse does (press, drag from the press point, release), so the match
// cannot tell it from a person. Call Feed() once per frame after engine::Input::BeginFrame()
// and before World::Step().
//
// As a survivor it presses the switches in the shortest order it can plan, skipping any the
// killer stands by or looks at; flees a killer that is close or sees it, towards ground the
// killer cannot see; rescues a fallen team mate only while the killer is far and blind to
// it; and walks out through the open door. As the killer it chases the nearest survivor its
// cone sees, runs to a switch it sees go down, and otherwise patrols the switches (and the
// door once it is open). Each change of aim is an "autoplay" line of the timeline. Walking
// follows a path over the walkable surface, planned a few times a second; nothing is
// allocated per frame.
#include <array>
#include <cstdint>
#include <vector>

#include "app/AutoplayProps.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavSurface.h"

namespace engine {
class World;
}
class HumanBase;
class GameManager;
class FieldOfView;
class ButtonProp;
class Door;

class AutoplayPolicy {
public:
    // Where the simulated finger goes down, in screen pixels, and how far it drags.
    static constexpr float kTouchX = 640;
    static constexpr float kTouchY = 360;
    static constexpr float kDragPixels = 80;
    static constexpr float kFrame = 1.0f / 60.0f;

    // Forgets the last match (its path, its patrol, the finger).
    void Reset();
    // `match` is the level's controller (none: the finger stays up).
    void Feed(engine::World& world, GameManager* match);

    // The world direction the policy walks in this frame (zero: the finger is up).
    engine::Vector3 lastDirection() const { return direction_; }

    // What the policy is after; each change is an "autoplay" line of the timeline.
    enum class Aim { None, Switch, Flee, Hide, Rescue, Exit, Chase, Patrol, PressedSwitch };
    static const char* AimName(Aim aim);
    Aim aim() const { return aim_; }

private:
    static constexpr std::size_t kMaxPlanned = 8;
    static constexpr std::size_t kMaxPatrol = 16;  // switches of every exit, or the open exits

    engine::Vector3 Decide(engine::World& world, GameManager& match, HumanBase& player);
    engine::Vector3 DecideSurvivor(engine::World& world, GameManager& match, HumanBase& player);
    // The killer's goal this frame; false: stand still.
    bool DecideKiller(GameManager& match, HumanBase& player, engine::Vector3& goal);
    // The direction along a path to `goal` (replanned when the goal moves or every few frames).
    engine::Vector3 Towards(engine::World& world, HumanBase& player, engine::Vector3 goal);
    bool PassedCorner(int i, engine::Vector3 at) const;
    // Survivor: the killer's sight and the safe moves around it.
    bool Exposed(const HumanBase& killer, engine::Vector3 point, float margin) const;
    // `errand`: the unit direction of where the survivor wants to go (zero: none).
    engine::Vector3 FleeFrom(HumanBase& player, const HumanBase& killer, engine::Vector3 errand);
    engine::Vector3 ErrandDirection(GameManager& match, HumanBase& player, bool doorOpen);
    bool SafeToRescue(const HumanBase& player, const HumanBase* killer, engine::Vector3 fallen) const;
    engine::Vector3 ExitDoor(engine::World& world, GameManager& match, HumanBase& player);
    // The switches still up in the shortest walking order from here (replanned when one goes
    // down); the first the killer is not near or looking at.
    void PlanSwitches(const std::vector<ButtonProp*>& switches, engine::Vector3 from);
    // The switches of the shut exit that needs the fewest presses (the nearest of equals).
    const std::vector<ButtonProp*>& WorkSwitches(GameManager& match, engine::Vector3 from);
    // Skips switches `killer` (when given) is near or looking at; with `farFrom`, the one of the
    // rest farthest from it rather than the first in the plan.
    bool NextSwitch(GameManager& match, engine::Vector3 from, const HumanBase* killer, engine::Vector3& out,
                    const HumanBase* farFrom = nullptr);
    bool FallenTeamMate(GameManager& match, HumanBase& player, engine::Vector3& out) const;
    // Killer: a switch that went down since the last frame.
    bool SwitchJustPressed(GameManager& match, engine::Vector3& out);
    void SetAim(GameManager& match, HumanBase& player, Aim aim);
    void Press(engine::Vector3 direction);
    // A walk that goes nowhere turns into a short step to the side.
    engine::Vector3 Unstick(const HumanBase& player, engine::Vector3 direction);
    void FindCone(const engine::World& world);
    // Lets go of the pointer, then taps (a paused game waits for a tap, not a drag).
    void TapOverlay();

    engine::NavPath path_;
    engine::Vector3 goal_;
    bool hasPath_ = false;
    int replanIn_ = 0;
    int patrolIndex_ = 0;
    float nearDoorSeconds_ = 0;  // standing in a door's reach without getting out
    bool stepBack_ = false;
    bool held_ = false;
    engine::Vector3 direction_;
    AutoplayProps props_;
    Aim aim_ = Aim::None;
    engine::Handle<FieldOfView> cone_;
    static constexpr std::uint64_t kNeverSearched = ~std::uint64_t{0};
    std::uint64_t coneSearchedAt_ = kNeverSearched;  // the findable version of a look that found none
    const engine::World* coneSearchedIn_ = nullptr;
    std::array<int, kMaxPlanned> plan_{};  // indices into the main door's switches
    int planned_ = 0;
    int switchesUp_ = -1;                  // the count the plan was made for
    const std::vector<ButtonProp*>* plannedFor_ = nullptr;  // and the group
    engine::Handle<Door> workDoor_;
    int stuckFrames_ = 0;
    engine::Vector3 stuckFrom_;
    int sideStepFrames_ = 0;
    engine::Vector3 sideStep_;
    bool sideStepLeft_ = false;        // the exit whose switches the survivor works on
    std::array<bool, kMaxPatrol> wasUp_{};  // the killer's view of the switches last frame
    float hideSeconds_ = 0;             // waiting for a watched switch to come free
    float fleeSeconds_ = 0;             // the flight goes on at least this long
    engine::Vector3 fleeHeading_;
    int fleeHeadingFrames_ = 0;
    engine::Vector3 pressedAt_;
    float chasePressSeconds_ = 0;
};
