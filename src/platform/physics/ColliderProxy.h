#pragma once
// Private to the physics module: a collider's shape in world space, refreshed from its
// transform at each sync, and the exact tests the queries and triggers use on it.
#include <cstdint>
#include <cstring>

#include "platform/core/Layers.h"
#include "platform/core/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"
#include "platform/physics/Collider.h"

namespace engine {

class Rigidbody;
class Transform;

struct ColliderProxy {
    Collider* collider = nullptr;
    // Kept at hand for the syncs: the collider's transform, its object's layer and, for a box,
    // its size.
    const Transform* transform = nullptr;
    const int* objectLayer = nullptr;
    const Vector3* boxSize = nullptr;
    Rigidbody* body = nullptr;  // the registered body on the collider's own object, if any
    void* mirror = nullptr;     // the dynamics backend's copy of a collider without a body
    std::uint32_t serial = 0;   // order of joining the world: trigger events follow it
    ColliderShape shape = ColliderShape::Box;
    Vector3 center;             // world
    Quaternion rotation;        // world (boxes and capsules)
    Vector3 halfExtents;        // boxes, world units
    float radius = 0;           // spheres and capsules, world units
    Vector3 segmentA, segmentB; // capsules: the axis between the caps' centres
    Vector3 boundsMin, boundsMax;
    // The layer, read at each sync, so that queries mostly touch nothing but this array.
    LayerMask layerBit = 0;
    // What the world shape was made from: a sync with the same inputs has nothing to do
    // (most colliders of a level never move).
    std::uint64_t transformVersion = 0;
    int layer = -1;
    Vector3 localCenter;
    Vector3 localSize;  // boxes: size; spheres and capsules: (radius, height, direction)
};

// The editor values a collider's shape is made from: boxes their size; spheres and capsules
// (radius, height, direction).
inline Vector3 EditorSizeOf(const Collider& c) {
    switch (c.shape()) {
        case ColliderShape::Box: return static_cast<const BoxCollider&>(c).size;
        case ColliderShape::Sphere: return {static_cast<const SphereCollider&>(c).radius, 0, 0};
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(c);
            return {capsule.radius, capsule.height, static_cast<float>(capsule.direction)};
        }
    }
    return {};
}

inline bool SameBits(const Vector3& a, const Vector3& b) { return std::memcmp(&a, &b, sizeof(Vector3)) == 0; }

// The proxy was made from exactly what the collider holds now. Inline and a handful of
// instructions: every collider is checked twice a frame and most never change.
inline bool ProxyUpToDate(const ColliderProxy& p) {
    const Collider& c = *p.collider;
    if (p.transformVersion != p.transform->worldVersion() || p.layer != *p.objectLayer ||
        !SameBits(p.localCenter, c.center))
        return false;
    return SameBits(p.localSize, p.boxSize ? *p.boxSize : EditorSizeOf(c));
}

// Points the proxy at what its syncs read.
inline void AttachProxy(ColliderProxy& p, Collider& c) {
    p.collider = &c;
    p.transform = &c.transform();
    p.objectLayer = &c.gameObject().layer;
    p.boxSize = c.shape() == ColliderShape::Box ? &static_cast<const BoxCollider&>(c).size : nullptr;
}

// Refreshes the proxy's world shape from its collider's transform and editor values when
// they changed (about 20 ns then). True when they changed.
bool ResyncProxy(ColliderProxy& p);

// Where a ray first enters the shape: distance along the unit `direction` in [0, maxDistance]
// and the surface normal. False when it misses or starts inside.
struct RayEntry {
    float distance = 0;
    Vector3 normal;
};
bool RayBoundsOverlap(const ColliderProxy& p, Vector3 origin, Vector3 inverseDirection, float maxDistance);
bool RayEnters(const ColliderProxy& p, Vector3 origin, Vector3 direction, float maxDistance, RayEntry& out);

// True when the sphere touches or contains part of the shape.
bool SphereTouches(const ColliderProxy& p, Vector3 center, float radius);
// True when the two shapes touch or overlap.
bool ShapesTouch(const ColliderProxy& a, const ColliderProxy& b);

inline bool BoundsOverlap(const ColliderProxy& a, const ColliderProxy& b) {
    return a.boundsMin.x <= b.boundsMax.x && b.boundsMin.x <= a.boundsMax.x &&
           a.boundsMin.y <= b.boundsMax.y && b.boundsMin.y <= a.boundsMax.y &&
           a.boundsMin.z <= b.boundsMax.z && b.boundsMin.z <= a.boundsMax.z;
}

}  // namespace engine
