#pragma once
// What a level's walkable surface is built from: plain boxes and links in world space.
// The level loader fills it (GatherNavBuildInput does so from a loaded scene's colliders);
// tests fill it by hand.
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

// An oriented box in world space.
struct NavBox {
    Vector3 center;
    Vector3 halfExtents{0.5f, 0.5f, 0.5f};
    Quaternion rotation;
};

// Navigation areas; an agent's area mask has bit `area` set for each area it may use.
inline constexpr int kNavAreaWalkable = 0;
inline constexpr int kNavAreaWindow = 3;  // window links: survivors only
inline constexpr int kNavAllAreas = -1;

// A link between two points that the surface does not join by walking (a window).
struct NavLinkDesc {
    Vector3 start;
    Vector3 end;
    bool bidirectional = true;
    int area = kNavAreaWindow;  // [Limit: 0..14]
    float radius = 0.6f;        // how far an end may be from the surface to be joined to it
};

// A doorway: walkable ground that stays closed until the door opens. The door's own panel
// is not an obstacle (it would leave nothing to open).
struct NavDoorDesc {
    int id = 0;
    NavBox region;
};

struct NavBuildSettings {
    float cellSize = 0.2f;      // horizontal resolution, units
    float cellHeight = 0.1f;    // vertical resolution, units
    float agentRadius = 0.4f;   // walls are kept this far from the surface's edges
    float agentHeight = 2.0f;   // minimum headroom
    float agentMaxClimb = 0.4f; // highest step an agent walks up
    float agentMaxSlope = 45;   // degrees
};

struct NavBuildInput {
    std::vector<NavBox> floors;     // their tops are walked on
    std::vector<NavBox> obstacles;  // walls and windows: solid from bottom to top
    std::vector<NavLinkDesc> links;
    std::vector<NavDoorDesc> doors;  // [Limit: <= 30 doors]
    NavBuildSettings settings;
};

}  // namespace engine
