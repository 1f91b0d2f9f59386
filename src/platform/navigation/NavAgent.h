#pragma once
// A character that walks on the level's walkable surface. The crowd (NavigationSystem)
// moves every enabled agent after the frame's Update handlers and writes its object's
// position (the surface point raised by baseOffset) and, with updateRotation, its facing.
// Agents steer around each other.
//
// Two ways to drive an agent, as the game does:
//   - a destination: the crowd plans the path (pathPending until the next crowd update) and
//     walks it, slowing to a stop within stoppingDistance of the end;
//   - a velocity set each frame (the player's steering): the agent moves at that velocity,
//     kept on the surface. The frame no velocity is set, it brakes to a stop at `braking`.
// Moving the object's transform by hand places the agent there (at the nearest surface point).
//
// Links (windows): with autoTraverseOffMeshLink off, an agent whose path crosses a link walks
// to the link's start and waits there with isOnOffMeshLink() true; the game runs its own jump
// and calls CompleteOffMeshLink(), which puts the agent at the link's end and resumes its path.
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"
#include "platform/navigation/NavSurface.h"

namespace engine {

class NavigationSystem;

struct OffMeshLinkData {
    Vector3 startPos;
    Vector3 endPos;
    bool valid = false;
};

class NavAgent final : public Component {
public:
    // Editor values; changes are taken up at the next crowd update.
    float speed = 3.5f;            // top speed, units per second
    float angularSpeed = 120;      // turning, degrees per second (with updateRotation)
    float acceleration = 8;        // speeding up, units per second²
    float braking = 8;             // slowing down when released or stopped, units per second²
    float stoppingDistance = 0;    // stop this close to the destination
    float radius = 0.5f;           // for steering around other agents
    float height = 2;
    float baseOffset = 0;          // the object sits this far above the surface
    int areaMask = kNavAllAreas;   // bit n: may use area n (windows are area 3)
    bool autoTraverseOffMeshLink = true;
    bool updateRotation = true;
    // Steers around other agents well ahead of time. Off, it steers round them only just
    // before touching, so it can close in on one (a chaser); walls are kept either way.
    bool obstacleAvoidance = true;

    // Starts planning a path; false when the agent is disabled, off the surface, or the
    // destination is not near the surface. The same destination again keeps the path.
    bool SetDestination(Vector3 target);
    Vector3 destination() const { return destination_; }
    // Drops the path; the agent brakes to a stop.
    void ResetPath();
    bool hasPath() const { return hasPath_; }
    bool pathPending() const;
    NavPathStatus pathStatus() const;
    // Along the path to its end; 0 without a path.
    float remainingDistance() const;

    // The agent's velocity as of its last update. Setting it moves the agent at that velocity
    // in this frame's update (and overrides its path steering for the frame).
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(Vector3 v);
    // Moves the agent by `offset` now, along the surface (it slides along edges). Meant for
    // a frame's worth of motion: a long offset may find its way round a thin wall.
    void Move(Vector3 offset);
    // Puts the agent at the surface point nearest to `position`; false when there is none.
    bool Warp(Vector3 position);

    bool isOnNavMesh() const;
    bool isOnOffMeshLink() const { return onLink_; }
    OffMeshLinkData currentOffMeshLinkData() const;
    void CompleteOffMeshLink();

    void OnEnable() override;
    void OnDisable() override;
    ~NavAgent() override;

private:
    friend class NavigationSystem;
    friend struct CrowdDriver;

    NavigationSystem* system_ = nullptr;
    int slot_ = -1;        // index among the system's agents
    int crowdIndex_ = -1;  // index in the crowd; -1 while out of it (no surface, on a link)
    Vector3 destination_;      // on the surface
    Vector3 requestedTarget_;  // as the game gave it
    Vector3 velocity_;
    Vector3 requestedVelocity_;
    Vector3 writtenPosition_;  // where we last put the object, to notice moves by hand
    Vector3 linkStart_, linkEnd_;
    Vector3 pathEnd_;  // where the path ends (the destination, or short of it when partial)
    float remaining_ = 0;
    NavPathStatus status_ = NavPathStatus::Invalid;
    bool hasPath_ = false;
    bool requestWaiting_ = false;     // destination set while out of the crowd
    bool arrived_ = false;            // within stopping distance: braking, path kept
    bool velocityRequested_ = false;  // SetVelocity this frame
    bool approachingLink_ = false;    // walking the last bit to a link's start
    bool onLink_ = false;
};

}  // namespace engine
