#pragma once
// FieldOfView: the killer's vision cone. It lives on the reveal controller's child
// "VisualField", is deactivated until the killer is revealed and is then re-parented to the
// killer and activated.
//
// Two jobs:
//  - every frame (LateUpdate, after every Update) it grows the radii in over the first 0.5 s
//    of match time and rebuilds the fan-shaped cone mesh, whose rays stop at obstacles
//    (colliders tagged "Wall" are passed over by the drawing only);
//  - every delayBetweenFOVUpdates seconds it judges each character near the killer as seen or
//    not, tells it through IHideable and broadcasts "HumanBeDiscovered" / "ZombieLossVision".
//
// Costs: the drawing casts viewAngle × meshResolution + 1 rays (+ the peripheral arc and the
// edge bisections) per frame, about 15 µs for a 90 degree cone; it is skipped when the object
// has no MeshRenderer or visualizeFieldOfView is off (headless runs). The search costs one
// overlap plus one ray per character in range. Neither allocates: every buffer is sized once
// when the component wakes.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/singleton/Singleton.h"
#include "foundation/timers/MyTimer.h"
#include "match/reveal/VisionConeTarget.h"
#include "platform/core/Layers.h"
#include "platform/math/Vector3.h"
#include "platform/schedule/Routine.h"

namespace engine {
class Collider;
class Mesh;
class MeshRenderer;
}  // namespace engine

// One ray of the cone.
struct ViewCastInfo {
    bool hit = false;        // stopped by an obstacle (not one tagged "Wall")
    engine::Vector3 point;   // where the ray ended, world space
    float distance = 0;      // length of the ray
    float angle = 0;         // global yaw the ray was cast at, degrees

    ViewCastInfo() = default;
    ViewCastInfo(bool hit_, engine::Vector3 point_, float distance_, float angle_)
        : hit(hit_), point(point_), distance(distance_), angle(angle_) {}
};

// The two sides of an obstacle edge found by bisection; a side the search never moved stays
// the zero vector.
struct EdgeInfo {
    engine::Vector3 pointA;
    engine::Vector3 pointB;

    EdgeInfo() = default;
    EdgeInfo(engine::Vector3 a, engine::Vector3 b) : pointA(a), pointB(b) {}
};

class FieldOfView : public Singleton<FieldOfView>, public IVisionConeTarget {
public:
    // Size of the proximity buffer: with more characters in range only the first ones are judged.
    static constexpr int kMaxTargetsInView = 20;

    // ---- editor values ----
    float viewRadius = 50;                   // outer radius now, world units
    float viewAngle = 90;                    // full opening angle, degrees
    bool hasPeripheralVision = false;        // adds an all-round inner ring
    float viewRadiusPeripheralVision = 10;   // inner ring radius now
    int edgeResolveIterations = 1;           // bisection steps per obstacle edge
    float edgeDstThreshold = 0;              // distance jump between rays that makes an edge
    float delayBetweenFOVUpdates = 0.2f;     // seconds between two searches (scaled time)
    // Where characters are looked for (their layer) and what blocks sight. Data files name
    // the layers ("targetMask": ["Default"]); the names replace the masks when the cone wakes.
    engine::LayerMask targetMask = engine::MaskOfLayer(0);     // "Default"
    engine::LayerMask obstacleMask = engine::MaskOfLayer(9);   // "Wall"
    std::vector<std::string> targetLayers;
    std::vector<std::string> obstacleLayers;
    bool visualizeFieldOfView = true;
    float meshResolution = 1;                // rays per degree of the cone [Limit: angle × it >= 0.5]
    int meshResolutionPeripheralVision = 10; // segments of the inner arc [Limit: >= 1]

    // ---- state ----
    // The renderer on the same object: shows viewMesh while the cone is drawn, nothing otherwise.
    engine::MeshRenderer* viewMeshFilter = nullptr;
    std::shared_ptr<engine::Mesh> viewMesh;  // "View Mesh"
    std::vector<engine::Vector3> viewPoints;  // outline of this frame, world space
    MyTimer mytimer{0.5f};                    // grow-in of the radii (never restarted)
    float tviewRadius = 50;
    float tviewRadiusPeripheralVision = 10;
    std::vector<int> triangles;
    std::vector<engine::Vector3> vertices;
    std::vector<engine::Vector2> uvs;

    // ---- operations ----
    // New target radii and angle; a running grow-in continues towards the new radii.
    void SetTargetData(float outRadius, float minRadius, float angle) override;
    // The view mesh and the ray buffers, made once (at load, or on the first activation).
    void Prepare() override;
    // Horizontal unit direction (sin a, 0, cos a); a local angle has the object's yaw added.
    engine::Vector3 DirFromAngle(float angleInDegrees, bool IsAngleGlobal) const;
    ViewCastInfo ViewCast(float globalAngle, float radius) const;
    EdgeInfo FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast, float radius) const;
    void FindVisibleTargets();
    void DrawFieldOfView();
    // Searches, then waits `delay` seconds of scaled time, forever.
    engine::Routine FindTargetsWithDelay(float delay);

    std::array<engine::Collider*, kMaxTargetsInView>& targetsInViewRadius() { return targetsInViewRadius_; }
    void SetTargetsInViewRadius(const std::array<engine::Collider*, kMaxTargetsInView>& value) {
        targetsInViewRadius_ = value;
    }
    // How many entries of targetsInViewRadius the last search filled.
    int targetsFound() const { return targetsFound_; }

    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    void GrowRadii();
    // The object's yaw in degrees, from its forward direction.
    float Yaw() const;
    // Appends the edge points between two neighbouring rays that disagree.
    void AddEdgeIfAny(const ViewCastInfo& previous, const ViewCastInfo& current, float radius);
    void BuildMesh();
    void ReserveBuffers();
    // No obstacle on a straight line of `distance` from `from` along `dir`.
    bool Unobstructed(engine::Vector3 from, engine::Vector3 dir, float distance) const;

    std::array<engine::Collider*, kMaxTargetsInView> targetsInViewRadius_{};
    int targetsFound_ = 0;
    bool targetDataSet_ = false;  // SetTargetData came before the component woke
};
