/*
 * Turns a collider's transform and editor sizes into a world-space box, sphere or capsule with
 * axis-aligned bounds, then answers ray and touch questions from that data alone. ResyncProxy
 * fills the proxy and has to run before the tests, which don't look at the collider again and so
 * see it as of the last sync. RayBoundsOverlap is a cheap filter that may say yes where RayEnters,
 * the exact test, says no. RayEnters, SphereTouches and ShapesTouch branch on the shape first,
 * because a sync writes just the fields that its shape uses.
 */
#include "platform/physics/ColliderProxy.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace engine {
namespace {

// Just below the largest float, so it stands for "no limit yet" while staying finite.
constexpr float kHuge = 3.0e38f;

float Component(Vector3 v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }
Vector3 Min(Vector3 a, Vector3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vector3 Max(Vector3 a, Vector3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }
// Needs h >= 0 on each axis, since std::clamp is undefined when its bounds cross. Half extents
// meet this because SyncBox takes absolute values.
Vector3 Clamp(Vector3 v, Vector3 h) {
    return {std::clamp(v.x, -h.x, h.x), std::clamp(v.y, -h.y, h.y), std::clamp(v.z, -h.z, h.z)};
}
Vector3 AxisOf(int axis) { return axis == 0 ? Vector3::Right() : (axis == 1 ? Vector3::Up() : Vector3::Forward()); }

// The rotation's axes (the columns of its matrix).
struct Basis {
    Vector3 x, y, z;
};
// Expects a unit quaternion. A quarter turn about y, (0, 0.707, 0, 0.707), gives yy = wy = 0.5, so
// x becomes (0, 0, -1) and z becomes (1, 0, 0).
Basis BasisOf(Quaternion q) {
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    return {{1 - 2 * (yy + zz), 2 * (xy + wz), 2 * (xz - wy)},
            {2 * (xy - wz), 1 - 2 * (xx + zz), 2 * (yz + wx)},
            {2 * (xz + wy), 2 * (yz - wx), 1 - 2 * (xx + yy)}};
}

void SyncBox(ColliderProxy& p, const BoxCollider& box, Vector3 absScale, const Basis& b) {
    p.halfExtents = Vector3::Scale(absScale, Abs(box.size)) * 0.5f;
    // Each world axis collects the absolute share of all three box axes, which gives the tightest
    // bounds of the turned box. Half extents (2, 1, 1) after a quarter turn about y give an extent
    // of (1, 1, 2).
    const Vector3 extent = Abs(b.x) * p.halfExtents.x + Abs(b.y) * p.halfExtents.y + Abs(b.z) * p.halfExtents.z;
    p.boundsMin = p.center - extent;
    p.boundsMax = p.center + extent;
}

void SyncSphere(ColliderProxy& p, const SphereCollider& sphere, Vector3 absScale) {
    // One radius has to serve all directions, so a stretched sphere stays a sphere: radius 0.5 at
    // scale (1, 3, 2) becomes 1.5.
    p.radius = std::fabs(sphere.radius) * std::max({absScale.x, absScale.y, absScale.z});
    const Vector3 r{p.radius, p.radius, p.radius};
    p.boundsMin = p.center - r;
    p.boundsMax = p.center + r;
}

void SyncCapsule(ColliderProxy& p, const CapsuleCollider& capsule, Vector3 absScale, const Basis& b) {
    // A direction outside 0 to 2 falls to the nearest axis: -1 acts as x, 7 as z.
    const int axis = std::clamp(capsule.direction, 0, 2);
    const float s0 = Component(absScale, (axis + 1) % 3), s1 = Component(absScale, (axis + 2) % 3);
    p.radius = std::fabs(capsule.radius) * std::max(s0, s1);
    // Distance from the centre to a cap's centre. Height 2 and radius 0.5 at scale 1 give 1 - 0.5
    // = 0.5; height 0.8 would give -0.1, which becomes 0, so both ends meet and the capsule is a
    // sphere.
    const float halfLength = std::max(0.0f, std::fabs(capsule.height) * Component(absScale, axis) * 0.5f - p.radius);
    const Vector3 along = (axis == 0 ? b.x : (axis == 1 ? b.y : b.z)) * halfLength;
    p.segmentA = p.center - along;
    p.segmentB = p.center + along;
    const Vector3 r{p.radius, p.radius, p.radius};
    // Either end may be the lower one on a given axis, depending on the rotation, hence the
    // minimum and maximum before the radius is added.
    p.boundsMin = Min(p.segmentA, p.segmentB) - r;
    p.boundsMax = Max(p.segmentA, p.segmentB) + r;
}

// ---- distances ----

float PointSegmentDistanceSq(Vector3 point, Vector3 a, Vector3 b) {
    const Vector3 ab = b - a;
    const float len2 = ab.SqrMagnitude();
    // A capsule shortened to a sphere has a segment of no length; t = 0 then measures to its
    // single point instead of dividing by zero.
    float t = len2 > 1e-12f ? Vector3::Dot(point - a, ab) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return (a + ab * t - point).SqrMagnitude();
}

// Closest points of two segments (after Ericson, Real-Time Collision Detection 5.1.9).
float SegmentSegmentDistanceSq(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2) {
    const Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    const float a = d1.SqrMagnitude(), e = d2.SqrMagnitude(), f = Vector3::Dot(d2, r);
    constexpr float kEps = 1e-12f;
    float s = 0, t = 0;
    // Segments without length are sorted out first, as the divisions by a and e below need them to
    // be nonzero.
    if (a <= kEps && e <= kEps) return r.SqrMagnitude();
    if (a <= kEps) {
        t = std::clamp(f / e, 0.0f, 1.0f);
    } else {
        const float c = Vector3::Dot(d1, r);
        if (e <= kEps) {
            s = std::clamp(-c / a, 0.0f, 1.0f);
        } else {
            const float b = Vector3::Dot(d1, d2), denom = a * e - b * b;
            // For parallel segments the denominator vanishes and many pairs are equally close, so
            // s starts at 0 and t follows from it.
            s = denom > kEps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
            // When t leaves [0, 1] it is clamped and s is worked out again for that end; the old s
            // belonged to a point beyond the segment. With (0,0,0)-(4,0,0) and (1,3,0)-(3,1,0), s
            // = 1 and t = 1.5; clamping t to 1 moves s to 0.75, and the squared distance is 1
            // instead of 2.
            t = (b * s + f) / e;
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, 0.0f, 1.0f);
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, 0.0f, 1.0f);
            }
        }
    }
    return ((p1 + d1 * s) - (p2 + d2 * t)).SqrMagnitude();
}

float PointBoxDistanceSq(const ColliderProxy& box, Vector3 point) {
    // In the box's own frame the nearest point is a plain clamp, and rotating doesn't change
    // lengths. A point inside clamps to itself and gives 0.
    const Vector3 local = box.rotation.Inverse() * (point - box.center);
    return (local - Clamp(local, box.halfExtents)).SqrMagnitude();
}

// The squared distance from a point moving along a segment to a convex box is convex in the
// segment parameter, so a golden-section search finds its minimum.
float SegmentBoxDistanceSq(Vector3 a, Vector3 b, const ColliderProxy& box) {
    // With this ratio one of the two probes can be reused after each narrowing, so a round costs
    // one distance instead of two.
    constexpr float kInvPhi = 0.6180339887f;
    float lo = 0, hi = 1;
    float x1 = hi - kInvPhi * (hi - lo), x2 = lo + kInvPhi * (hi - lo);
    float f1 = PointBoxDistanceSq(box, Vector3::Lerp(a, b, x1));
    float f2 = PointBoxDistanceSq(box, Vector3::Lerp(a, b, x2));
    // A probe inside the box has distance 0, which can't be beaten, so the search stops. Otherwise
    // 32 rounds shrink the interval to about 2e-7 of the segment.
    for (int i = 0; i < 32 && f1 > 0 && f2 > 0; ++i) {
        // By convexity the minimum can't lie beyond the worse probe, so the part past it is
        // dropped.
        if (f1 < f2) {
            hi = x2; x2 = x1; f2 = f1;
            x1 = hi - kInvPhi * (hi - lo);
            f1 = PointBoxDistanceSq(box, Vector3::Lerp(a, b, x1));
        } else {
            lo = x1; x1 = x2; f1 = f2;
            x2 = lo + kInvPhi * (hi - lo);
            f2 = PointBoxDistanceSq(box, Vector3::Lerp(a, b, x2));
        }
    }
    // The probes close in on the ends without reaching them, so the ends are measured exactly
    // here.
    return std::min({f1, f2, PointBoxDistanceSq(box, a), PointBoxDistanceSq(box, b)});
}

// Compares exactly on purpose: a rotation that is merely close to none goes through the full test.
bool Unrotated(const Quaternion& q) { return q.x == 0 && q.y == 0 && q.z == 0; }

// Separating-axis test of two oriented boxes (15 axes). Two unrotated boxes (a trigger on the
// floor) have only the three world axes, with the very sums the full test would form.
bool BoxesTouch(const ColliderProxy& a, const ColliderProxy& b) {
    if (Unrotated(a.rotation) && Unrotated(b.rotation)) {
        const Vector3 d = b.center - a.center;
        // The small margin lets faces that just meet count as touching despite rounding: unit
        // boxes with centres 1 apart compare 1 with 0.5 + 0.5.
        return !(std::fabs(d.x) > a.halfExtents.x + b.halfExtents.x + 1e-6f ||
                 std::fabs(d.y) > a.halfExtents.y + b.halfExtents.y + 1e-6f ||
                 std::fabs(d.z) > a.halfExtents.z + b.halfExtents.z + 1e-6f);
    }
    const Vector3 ax[3] = {a.rotation * Vector3::Right(), a.rotation * Vector3::Up(), a.rotation * Vector3::Forward()};
    const Vector3 bx[3] = {b.rotation * Vector3::Right(), b.rotation * Vector3::Up(), b.rotation * Vector3::Forward()};
    const float ah[3] = {a.halfExtents.x, a.halfExtents.y, a.halfExtents.z};
    const float bh[3] = {b.halfExtents.x, b.halfExtents.y, b.halfExtents.z};
    const Vector3 d = b.center - a.center;
    // Compares the distance between the centres along the axis with the half-widths of both boxes'
    // shadows on it. The axis needn't be unit length, because both sides grow with it.
    auto separated = [&](Vector3 axis) {
        if (axis.SqrMagnitude() < 1e-10f) return false;  // parallel edges: covered by face axes
        float ra = 0, rb = 0;
        for (int i = 0; i < 3; ++i) {
            ra += ah[i] * std::fabs(Vector3::Dot(ax[i], axis));
            rb += bh[i] * std::fabs(Vector3::Dot(bx[i], axis));
        }
        return std::fabs(Vector3::Dot(d, axis)) > ra + rb + 1e-6f;
    };
    // One separating axis is enough to answer no, so the six face axes go before the nine costlier
    // cross products.
    for (int i = 0; i < 3; ++i)
        if (separated(ax[i]) || separated(bx[i])) return false;
    // Two boxes can pass each other edge to edge with a gap that no face axis shows; the cross
    // products of their edges catch it.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            if (separated(Vector3::Cross(ax[i], bx[j]))) return false;
    return true;
}

// ---- rays ----

bool RayEntersSphere(Vector3 origin, Vector3 direction, Vector3 center, float radius, float& t) {
    const Vector3 m = origin - center;
    // With a unit direction the hit solves t² + 2bt + c = 0, and the smaller root is the entry.
    // From (0, 0, -5) along +z to a unit sphere at the origin, b = -5 and c = 24, so t = 5 - 1 =
    // 4. The caller checks the maximum distance.
    const float b = Vector3::Dot(m, direction);
    const float c = m.SqrMagnitude() - radius * radius;
    if (c < 0) return false;  // starts inside
    if (b > 0) return false;  // outside and pointing away
    const float disc = b * b - c;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return t >= 0;
}

bool RayEntersBox(const ColliderProxy& p, Vector3 origin, Vector3 direction, float maxDistance, RayEntry& out) {
    const Quaternion inv = p.rotation.Inverse();
    // Brings the ray into the box's frame, where the box is three slabs. The ray is inside while
    // it is in all three: from the latest entry to the earliest exit.
    const Vector3 o = inv * (origin - p.center), d = inv * direction;
    float enter = -kHuge, exit = kHuge;
    int enterAxis = -1;
    for (int axis = 0; axis < 3; ++axis) {
        const float oa = Component(o, axis), da = Component(d, axis), h = Component(p.halfExtents, axis);
        // A ray parallel to a slab doesn't cross its faces; it either stays between them, and the
        // slab sets no limit, or misses the box.
        if (std::fabs(da) < 1e-9f) {
            if (oa < -h || oa > h) return false;
            continue;
        }
        float t1 = (-h - oa) / da, t2 = (h - oa) / da;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > enter) {
            enter = t1;
            enterAxis = axis;
        }
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    // A negative entry also covers a box that lies wholly behind the origin.
    if (enterAxis < 0 || enter < 0 || enter > maxDistance) return false;  // inside, or too far
    // The ray comes in through the face that looks against it: moving along +x it meets the -x
    // face, so the normal is negative.
    const float sign = Component(d, enterAxis) > 0 ? -1.0f : 1.0f;
    out.distance = enter;
    out.normal = p.rotation * (AxisOf(enterAxis) * sign);
    return true;
}

bool RayEntersCapsule(const ColliderProxy& p, Vector3 origin, Vector3 direction, float maxDistance, RayEntry& out) {
    const float r2 = p.radius * p.radius;
    // Has to come before the cap tests: these reject just origins inside their own sphere, so a
    // ray starting in the middle of the tube would otherwise hit a far cap from within.
    if (PointSegmentDistanceSq(origin, p.segmentA, p.segmentB) < r2) return false;  // inside
    float best = kHuge;
    bool found = false;
    auto keep = [&](float t) {
        found = true;
        best = std::min(best, t);
    };
    float t = 0;
    // A cap's sphere may also be met on the half buried in the tube, but the ray has then crossed
    // the capsule's real surface earlier, and the smallest distance wins.
    if (RayEntersSphere(origin, direction, p.segmentA, p.radius, t)) keep(t);
    if (RayEntersSphere(origin, direction, p.segmentB, p.radius, t)) keep(t);
    const Vector3 axisVector = p.segmentB - p.segmentA;
    const float length = axisVector.Magnitude();
    if (length > 1e-6f) {
        const Vector3 u = axisVector / length;
        const Vector3 m = origin - p.segmentA;
        // Removing the part along the axis leaves a ray against a circle. A ray parallel to the
        // axis has nothing left, and the caps alone decide.
        const Vector3 dPerp = direction - u * Vector3::Dot(direction, u);
        const Vector3 mPerp = m - u * Vector3::Dot(m, u);
        const float a = dPerp.SqrMagnitude();
        if (a > 1e-12f) {
            const float b = Vector3::Dot(mPerp, dPerp), c = mPerp.SqrMagnitude() - r2;
            const float disc = b * b - a * c;
            if (disc >= 0) {
                const float tc = (-b - std::sqrt(disc)) / a;
                // The tube is infinite in the equation above; a hit beyond either end of the
                // segment belongs to a cap or to nothing.
                const float along = Vector3::Dot(m + direction * tc, u);
                if (tc >= 0 && along >= 0 && along <= length) keep(tc);
            }
        }
    }
    if (!found || best > maxDistance) return false;
    out.distance = best;
    const Vector3 hitPoint = origin + direction * best;
    const Vector3 ab = p.segmentB - p.segmentA;
    const float len2 = ab.SqrMagnitude();
    // The normal points from the nearest point of the axis to the hit, which holds for side and
    // caps alike, so the part that was hit needn't be remembered.
    const float s = len2 > 1e-12f ? std::clamp(Vector3::Dot(hitPoint - p.segmentA, ab) / len2, 0.0f, 1.0f) : 0.0f;
    out.normal = (hitPoint - (p.segmentA + ab * s)).Normalized();
    return true;
}

}  // namespace

// Values equal as numbers but not bit for bit (a size of -0 for 0) count as unchanged, as
// they always did.
bool ResyncProxy(ColliderProxy& p) {
    const Collider& c = *p.collider;
    const Transform& t = *p.transform;
    const std::uint64_t version = t.worldVersion();
    const int layer = c.gameObject().layer;
    const Vector3 size = EditorSizeOf(c);
    // Whatever the world shape is built from has to be compared here and stored below, or a change
    // to it would leave the proxy stale. A new proxy has layer -1, so a collider on layer 0 or
    // above gets its first sync.
    if (p.transformVersion == version && p.layer == layer && p.localCenter == c.center && p.localSize == size) return false;
    p.transformVersion = version;
    p.layer = layer;
    p.localCenter = c.center;
    p.localSize = size;
    const Vector3 position = t.position();
    const Vector3 scale = t.lossyScale();
    p.shape = c.shape();
    p.layerBit = MaskOfLayer(layer);
    p.rotation = t.rotation();
    const Basis b = BasisOf(p.rotation);
    // The offset is scaled, then rotated, then added to the position. It keeps the scale's sign,
    // so a mirrored object mirrors its centre: 1 at scale -2 becomes -2. Sizes use the absolute
    // scale.
    const Vector3 offset = Vector3::Scale(scale, c.center);
    p.center = position + b.x * offset.x + b.y * offset.y + b.z * offset.z;
    const Vector3 absScale = Abs(scale);
    // The shape functions build the bounds around p.center, and the box and capsule ones also use
    // the basis, so both are ready by now.
    switch (p.shape) {
        case ColliderShape::Box: SyncBox(p, static_cast<const BoxCollider&>(c), absScale, b); break;
        case ColliderShape::Sphere: SyncSphere(p, static_cast<const SphereCollider&>(c), absScale); break;
        case ColliderShape::Capsule: SyncCapsule(p, static_cast<const CapsuleCollider&>(c), absScale, b); break;
    }
    return true;
}

bool RayBoundsOverlap(const ColliderProxy& p, Vector3 origin, Vector3 inverseDirection, float maxDistance) {
    // Starting at 0 makes an origin inside the bounds count as overlap. For bounds 2 to 4 on x,
    // origin 0 and inverse 2, the span is 4 to 8, so a maximum distance of 3 gives false.
    float enter = 0, exit = maxDistance;
    const float o[3] = {origin.x, origin.y, origin.z};
    const float inv[3] = {inverseDirection.x, inverseDirection.y, inverseDirection.z};
    const float lo[3] = {p.boundsMin.x, p.boundsMin.y, p.boundsMin.z};
    const float hi[3] = {p.boundsMax.x, p.boundsMax.y, p.boundsMax.z};
    for (int axis = 0; axis < 3; ++axis) {
        // An infinite inverse comes from a zero direction component; multiplying it by a zero
        // distance to a face would give NaN and spoil the comparisons.
        if (std::isinf(inv[axis])) {  // parallel to this slab
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - o[axis]) * inv[axis], t2 = (hi[axis] - o[axis]) * inv[axis];
        if (t1 > t2) std::swap(t1, t2);
        enter = std::max(enter, t1);
        exit = std::min(exit, t2);
        if (enter > exit) return false;
    }
    return true;
}

// `out` is written just on a hit, so a caller can keep its earlier result through misses.
bool RayEnters(const ColliderProxy& p, Vector3 origin, Vector3 direction, float maxDistance, RayEntry& out) {
    switch (p.shape) {
        case ColliderShape::Box: return RayEntersBox(p, origin, direction, maxDistance, out);
        case ColliderShape::Sphere: {
            float t = 0;
            if (!RayEntersSphere(origin, direction, p.center, p.radius, t) || t > maxDistance) return false;
            out.distance = t;
            out.normal = (origin + direction * t - p.center).Normalized();
            return true;
        }
        case ColliderShape::Capsule: return RayEntersCapsule(p, origin, direction, maxDistance, out);
    }
    return false;
}

bool SphereTouches(const ColliderProxy& p, Vector3 center, float radius) {
    switch (p.shape) {
        case ColliderShape::Box: return PointBoxDistanceSq(p, center) <= radius * radius;
        case ColliderShape::Sphere: {
            const float r = p.radius + radius;
            return (p.center - center).SqrMagnitude() <= r * r;
        }
        case ColliderShape::Capsule: {
            const float r = p.radius + radius;
            return PointSegmentDistanceSq(center, p.segmentA, p.segmentB) <= r * r;
        }
    }
    return false;
}

bool ShapesTouch(const ColliderProxy& a, const ColliderProxy& b) {
    // A sphere is a point with a radius, so any pair that has one goes to SphereTouches with the
    // other shape; below this just capsules and boxes remain.
    if (a.shape == ColliderShape::Sphere) return SphereTouches(b, a.center, a.radius);
    if (b.shape == ColliderShape::Sphere) return SphereTouches(a, b.center, b.radius);
    if (a.shape == ColliderShape::Capsule && b.shape == ColliderShape::Capsule) {
        const float r = a.radius + b.radius;
        return SegmentSegmentDistanceSq(a.segmentA, a.segmentB, b.segmentA, b.segmentB) <= r * r;
    }
    // The pair of capsules is already handled, so the other shape has to be a box, as
    // SegmentBoxDistanceSq requires.
    if (a.shape == ColliderShape::Capsule) return SegmentBoxDistanceSq(a.segmentA, a.segmentB, b) <= a.radius * a.radius;
    if (b.shape == ColliderShape::Capsule) return SegmentBoxDistanceSq(b.segmentA, b.segmentB, a) <= b.radius * b.radius;
    return BoxesTouch(a, b);
}

}  // namespace engine
