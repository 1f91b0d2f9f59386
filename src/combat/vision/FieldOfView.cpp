/*
 * Draws the killer's view as a fan mesh and, on a slower beat, judges which characters are in
 * view. LateUpdate first updates the radii, then casts rays into viewPoints and turns these into
 * the mesh. The routine started by OnEnable runs FindVisibleTargets, which reads the same radii
 * and angle but casts its own rays, so it works when nothing is drawn. Prepare must have made
 * viewMesh before any drawing; Awake sees to that.
 */
#include "combat/vision/FieldOfView.h"

#include <cassert>
#include <cmath>

#include "foundation/events/EventCenter.h"
#include "foundation/events/GameEvents.h"
#include "match/attributes/IHideable.h"
#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ScreenInfo.h"

namespace {

constexpr const char* kCharacterTag = "Player";
// Colliders with this tag stop sight but not the drawn cone.
constexpr const char* kPassOverTag = "Wall";

// Queries see the physics scene as of its last sync; moved objects are not pushed into it
// while the cone casts. Restores the caller's setting on the way out.
class NoAutoSync {
public:
    explicit NoAutoSync(engine::PhysicsWorld* physics) : physics_(physics) {
        if (physics_) {
            was_ = physics_->autoSyncTransforms();
            physics_->SetAutoSyncTransforms(false);
        }
    }
    ~NoAutoSync() {
        if (physics_) physics_->SetAutoSyncTransforms(was_);
    }
    // A copy would restore the setting a second time, possibly after somebody else had changed it.
    NoAutoSync(const NoAutoSync&) = delete;
    NoAutoSync& operator=(const NoAutoSync&) = delete;

private:
    engine::PhysicsWorld* physics_;
    bool was_ = false;
};

bool IsZero(const engine::Vector3& v) { return v == engine::Vector3::Zero(); }

engine::LayerMask MaskOfNames(const std::vector<std::string>& names) {
    engine::LayerMask mask = 0;
    for (const std::string& n : names) mask |= engine::MaskOfLayer(engine::LayerFromName(n));
    return mask;
}

}  // namespace

void FieldOfView::Awake() {
    if (!targetLayers.empty()) targetMask = MaskOfNames(targetLayers);
    if (!obstacleLayers.empty()) obstacleMask = MaskOfNames(obstacleLayers);
    // Without an earlier SetTargetData, the editor radii become the sizes that the grow-in works
    // towards.
    if (!targetDataSet_) {
        tviewRadius = viewRadius;
        tviewRadiusPeripheralVision = viewRadiusPeripheralVision;
    }
    viewMeshFilter = gameObject().GetComponent<engine::MeshRenderer>();
    Prepare();
}

void FieldOfView::Prepare() {
    // Prepare may be called ahead of Awake; the later call finds the mesh and keeps it.
    if (viewMesh) return;
    viewMesh = std::make_shared<engine::Mesh>("View Mesh");
    ReserveBuffers();
}

void FieldOfView::ReserveBuffers() {
    // Every ray of both arcs, plus the two edge points each neighbouring pair may add.
    const float resolution = meshResolution > 1 ? meshResolution : 1;
    // With resolution 1 and 10 ring segments this is 361 + 11 = 372 rays, so room for 1116 points,
    // 1117 vertices (one more for the centre) and 3348 triangle indices.
    const auto mainRays = static_cast<std::size_t>(std::ceil(360.0f * resolution)) + 1;
    const auto ringRays = static_cast<std::size_t>(meshResolutionPeripheralVision > 0 ? meshResolutionPeripheralVision : 0) + 1;
    const std::size_t points = 3 * (mainRays + ringRays);
    viewPoints.reserve(points);
    vertices.reserve(points + 1);
    uvs.reserve(points + 1);
    triangles.reserve(3 * points);
    viewMesh->Reserve(points + 1, 3 * points);
}

// Deactivation stops the routine (the engine stops a component's routines), so every
// activation searches at once, in its own frame.
void FieldOfView::OnEnable() { StartRoutine(FindTargetsWithDelay(delayBetweenFOVUpdates)); }

void FieldOfView::SetTargetData(float outRadius, float minRadius, float angle) {
    targetDataSet_ = true;
    viewRadius = tviewRadius = outRadius;
    viewRadiusPeripheralVision = tviewRadiusPeripheralVision = minRadius;
    viewAngle = angle;
}

engine::Routine FieldOfView::FindTargetsWithDelay(float delay) {
    for (;;) {
        FindVisibleTargets();
        co_await engine::WaitSeconds(delay);
    }
}

// Drawing is most of the cone's cost (its rays): without a renderer, or when nothing shows
// the picture (headless runs), it is skipped.
void FieldOfView::LateUpdate() {
    // Comes before the early returns because the search uses these radii too, even when the cone
    // is not drawn.
    GrowRadii();
    if (!viewMeshFilter || !engine::ScreenInfo::drawn()) return;
    if (!visualizeFieldOfView) {
        viewMeshFilter->SetMesh(nullptr);
        return;
    }
    if (viewMeshFilter->sharedMesh() != viewMesh) viewMeshFilter->SetMesh(viewMesh);
    DrawFieldOfView();
}

// Both radii are rewritten on every frame, during the grow-in and after it. A lasting change
// therefore has to go through the target radii: a direct write to viewRadius is gone after the
// next LateUpdate. With a target of 50, a ratio of 0.5 gives 25.
void FieldOfView::GrowRadii() {
    mytimer.OnUpdate(GameManager::DeltaTime());
    if (mytimer.IsFinish) {
        viewRadius = tviewRadius;
        viewRadiusPeripheralVision = tviewRadiusPeripheralVision;
        return;
    }
    const float ratio = mytimer.GetRatioComplete();
    viewRadius = engine::Mathf::Lerp(0, tviewRadius, ratio);
    viewRadiusPeripheralVision = engine::Mathf::Lerp(0, tviewRadiusPeripheralVision, ratio);
}

// Yaw 0 looks along +z and 90 along +x. DirFromAngle uses the same convention (sine for x, cosine
// for z), so the two must change together.
float FieldOfView::Yaw() const {
    const engine::Vector3 f = transform().forward();
    return std::atan2(f.x, f.z) * engine::Mathf::Rad2Deg;
}

engine::Vector3 FieldOfView::DirFromAngle(float angleInDegrees, bool IsAngleGlobal) const {
    if (!IsAngleGlobal) angleInDegrees += Yaw();
    const float a = angleInDegrees * engine::Mathf::Deg2Rad;
    return {std::sin(a), 0, std::cos(a)};
}

ViewCastInfo FieldOfView::ViewCast(float globalAngle, float radius) const {
    const engine::Vector3 dir = DirFromAngle(globalAngle, true);
    const engine::Vector3 origin = transform().position();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(world());
    engine::RaycastHit hit;
    // A hit on a collider with the pass-over tag is reported as a miss, with the end point at full
    // radius.
    if (physics && physics->Raycast(origin, dir, hit, radius, obstacleMask, engine::QueryTriggers::Ignore) &&
        !hit.collider->CompareTag(kPassOverTag))
        return {true, hit.point, hit.distance, globalAngle};
    return {false, origin + dir * radius, radius, globalAngle};
}

// Halves the angle between two disagreeing rays, moving whichever end the middle ray agrees with.
// Between 10 and 11 degrees the first ray goes out at 10.5: if it matches the ray at 10, pointA is
// set, otherwise pointB. One iteration therefore finds only one side, and more iterations bring
// the points closer to the edge.
EdgeInfo FieldOfView::FindEdge(ViewCastInfo minViewCast, ViewCastInfo maxViewCast, float radius) const {
    float a = minViewCast.angle;
    float b = maxViewCast.angle;
    EdgeInfo edge;
    for (int i = 0; i < edgeResolveIterations; ++i) {
        const float m = (a + b) / 2;
        const ViewCastInfo c = ViewCast(m, radius);
        // Only the first ray is compared. Two misses have the same length, so they match even with
        // a threshold of 0.
        const bool sameSide = c.hit == minViewCast.hit && std::fabs(minViewCast.distance - c.distance) <= edgeDstThreshold;
        if (sameSide) {
            a = m;
            edge.pointA = c.point;
        } else {
            b = m;
            edge.pointB = c.point;
        }
    }
    return edge;
}

void FieldOfView::AddEdgeIfAny(const ViewCastInfo& previous, const ViewCastInfo& current, float radius) {
    // Two hits at clearly different distances mean one obstacle stands in front of another, which
    // needs an edge just as a hit beside a miss does. With the threshold at 0, any difference in
    // distance counts.
    const bool exceeded = previous.hit && current.hit && std::fabs(previous.distance - current.distance) > edgeDstThreshold;
    if (previous.hit == current.hit && !exceeded) return;
    const EdgeInfo edge = FindEdge(previous, current, radius);
    // A zero vector marks a side that was never found; adding it would pull the outline to the
    // world origin. A goes before B to keep the points in order of angle, which BuildMesh relies
    // on.
    if (!IsZero(edge.pointA)) viewPoints.push_back(edge.pointA);
    if (!IsZero(edge.pointB)) viewPoints.push_back(edge.pointB);
}

void FieldOfView::DrawFieldOfView() {
    NoAutoSync noSync(engine::PhysicsWorld::Of(world()));
    viewPoints.clear();
    // 90 degrees at 1 ray per degree gives 90 steps of 1 degree, hence 91 rays, from yaw - 45 to
    // yaw + 45.
    const int stepCount = static_cast<int>(std::lround(viewAngle * meshResolution));
    assert(stepCount >= 1 && "viewAngle x meshResolution must round to at least 1");
    if (stepCount < 1) return;
    const float yaw = Yaw();
    const float stepSize = viewAngle / static_cast<float>(stepCount);
    ViewCastInfo previous;
    for (int i = 0; i <= stepCount; ++i) {
        const ViewCastInfo c = ViewCast(yaw - viewAngle / 2 + stepSize * static_cast<float>(i), viewRadius);
        if (i > 0) AddEdgeIfAny(previous, c, viewRadius);
        viewPoints.push_back(c.point);
        previous = c;
    }
    if (hasPeripheralVision && viewAngle < 360) {
        const int segments = meshResolutionPeripheralVision;
        assert(segments >= 1 && "the peripheral arc needs at least one segment");
        // The test on segments inside the condition matters when asserts are compiled out: with 0
        // segments the first pass would divide by zero.
        for (int j = 0; segments >= 1 && j <= segments; ++j) {
            // Goes on from the cone's far edge around the back. For a 90 degree cone and 10
            // segments the steps are 27 degrees, from yaw + 45 to yaw + 315, which is the
            // direction of the cone's first ray, so the outline closes.
            const float angle = yaw + viewAngle / 2 + (360 - viewAngle) * static_cast<float>(j) / static_cast<float>(segments);
            const ViewCastInfo c = ViewCast(angle, viewRadiusPeripheralVision);
            // At j = 0 the previous ray is the cone's last one, cast with the other radius, so
            // comparing the two would report a false edge.
            if (j > 0) AddEdgeIfAny(previous, c, viewRadiusPeripheralVision);
            viewPoints.push_back(c.point);
            previous = c;
        }
    }
    BuildMesh();
}

// Builds a fan in local space: vertex 0 is the centre and outline point k becomes vertex k + 1.
// Three points give the triangles (0, 1, 2) and (0, 2, 3); the last point starts none.
void FieldOfView::BuildMesh() {
    vertices.clear();
    triangles.clear();
    uvs.clear();
    vertices.push_back(engine::Vector3::Zero());
    uvs.emplace_back(0.5f, 0.5f);
    const engine::Transform& tr = transform();
    const int count = static_cast<int>(viewPoints.size());
    for (int k = 0; k < count; ++k) {
        const engine::Vector3 local = tr.InverseTransformPoint(viewPoints[static_cast<std::size_t>(k)]);
        vertices.push_back(local);
        const engine::Vector2 flat{local.x, local.z};
        const float length = flat.Magnitude();
        // The texture coordinate depends on direction alone, not on distance: a point straight
        // ahead gets (0.5, 1) whether its ray was short or long. A point at the centre has no
        // direction and gets (0.5, 0.5) instead of a division by zero.
        const engine::Vector2 n = length > 1e-6f ? flat * (1 / length) : engine::Vector2{};
        uvs.emplace_back((n.x + 1) * 0.5f, (n.y + 1) * 0.5f);
        if (k < count - 1) {
            triangles.push_back(0);
            triangles.push_back(k + 1);
            triangles.push_back(k + 2);
        }
    }
    viewMesh->Clear();
    viewMesh->SetVertices(vertices);
    viewMesh->SetTriangles(triangles);
    viewMesh->SetUVs(uvs);
    viewMesh->RecalculateNormals();
}

bool FieldOfView::Unobstructed(engine::Vector3 from, engine::Vector3 dir, float distance) const {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(world());
    engine::RaycastHit hit;
    // Without a physics world every line counts as clear.
    return !physics || !physics->Raycast(from, dir, hit, distance, obstacleMask, engine::QueryTriggers::Ignore);
}

void FieldOfView::FindVisibleTargets() {
    engine::PhysicsWorld* physics = engine::PhysicsWorld::Of(world());
    // Reset before the physics check, so that a search that cannot run reports 0 and not the
    // previous count.
    targetsFound_ = 0;
    if (!physics) return;
    NoAutoSync noSync(physics);
    const engine::Vector3 own = transform().position();
    targetsFound_ = physics->OverlapSphere(own, viewRadius, targetsInViewRadius_, targetMask);
    const HumanBase* killer = ZombieShowTimer::ZombiePlayer;
    const engine::Vector3 forward = transform().forward();
    for (int i = 0; i < targetsFound_; ++i) {
        engine::Collider* c = targetsInViewRadius_[static_cast<std::size_t>(i)];
        if (!c || !c->CompareTag(kCharacterTag)) continue;
        engine::GameObject& target = c->gameObject();
        if (!ZombieShowTimer::HasZombie || !killer || &target == &killer->gameObject()) continue;
        const HumanBase* human = target.GetComponent<HumanBase>();
        // This character is passed over entirely: it is told neither that it was seen nor that it
        // was lost.
        if (human && human->IsMe() && human->IsYinShen) continue;
        const engine::Vector3 toTarget = target.transform().position() - own;
        const engine::Vector3 dir = toTarget.Normalized();
        const float distance = toTarget.Magnitude();
        bool seen = false;
        // The angle is measured to either side of forward, so a 90 degree cone reaches just under
        // 45 each way. A character at 60 degrees can be seen only through the inner ring, for
        // instance closer than 10 units. Both ways also need a clear line.
        if (engine::Vector3::Angle(forward, dir) < viewAngle / 2)
            seen = Unobstructed(own, dir, distance);
        else if (hasPeripheralVision && distance < viewRadiusPeripheralVision)
            seen = Unobstructed(own, dir, distance);
        IHideable* hideable = target.GetComponent<IHideable>();
        if (!hideable) continue;
        // Sent on every search, not only when the answer changes, so listeners must cope with
        // repeats.
        if (seen) {
            EventCenter::Broadcast<IHideable*>(GameEvents::HumanBeDiscovered, hideable);
            hideable->OnFOVEnter();
        } else {
            EventCenter::Broadcast<IHideable*>(GameEvents::ZombieLossVision, hideable);
            hideable->OnFOVLeave();
        }
    }
}
