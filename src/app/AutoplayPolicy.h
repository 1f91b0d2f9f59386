#pragma once
// The autoplay policy: a simple player that drives the player's character through the
// pointer, exactly as a mouse does (press, drag from the press point, release), so the match
// cannot tell it from a person. Call Feed() once per frame after engine::Input::BeginFrame()
// and before World::Step().
//
// As a survivor it flees a killer that is close, walks out through an open door, rescues a
// fallen team mate nearby (standing still beside it), and otherwise walks to the nearest
// switch still up. As the killer it chases the nearest survivor its cone sees, and without
// one patrols the switches (and the door once it is open). Walking follows a path over the
// walkable surface, planned a few times a second; nothing is allocated per frame.
#include "app/AutoplayProps.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavSurface.h"

namespace engine {
class World;
}
class HumanBase;
class GameManager;

class AutoplayPolicy {
public:
    // Where the simulated finger goes down, in screen pixels, and how far it drags.
    static constexpr float kTouchX = 640;
    static constexpr float kTouchY = 360;
    static constexpr float kDragPixels = 80;

    // Forgets the last match (its path, its patrol, the finger).
    void Reset();
    // `match` is the level's controller (none: the finger stays up).
    void Feed(engine::World& world, GameManager* match);

    // The world direction the policy walks in this frame (zero: the finger is up).
    engine::Vector3 lastDirection() const { return direction_; }

private:
    engine::Vector3 Decide(engine::World& world, GameManager& match, HumanBase& player);
    engine::Vector3 DecideSurvivor(engine::World& world, GameManager& match, HumanBase& player);
    // The killer's goal this frame; false: stand still.
    bool DecideKiller(GameManager& match, HumanBase& player, engine::Vector3& goal);
    // The direction along a path to `goal` (replanned when the goal moves or every few frames).
    engine::Vector3 Towards(engine::World& world, HumanBase& player, engine::Vector3 goal);
    engine::Vector3 AwayFrom(engine::World& world, HumanBase& player, engine::Vector3 danger);
    bool NearestSwitch(GameManager& match, engine::Vector3 from, engine::Vector3& out) const;
    bool FallenTeamMate(GameManager& match, HumanBase& player, engine::Vector3& out) const;
    void Press(engine::Vector3 direction);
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
};
