#include "platform/navigation/NavSceneInput.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/navigation/NavLink.h"
#include "platform/physics/Collider.h"

namespace engine {
namespace {

Vector3 Abs(Vector3 v) { return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; }

// The collider as a world box (spheres and capsules: their bounding box in the local frame).
NavBox BoxOf(const Collider& c) {
    const Transform& t = c.transform();
    const Vector3 scale = Abs(t.lossyScale());
    NavBox box;
    box.center = t.TransformPoint(c.center);
    box.rotation = t.rotation();
    const float maxScale = std::max({scale.x, scale.y, scale.z});
    switch (c.shape()) {
        case ColliderShape::Box:
            box.halfExtents = Vector3::Scale(scale, Abs(static_cast<const BoxCollider&>(c).size)) * 0.5f;
            break;
        case ColliderShape::Sphere: {
            const float r = std::fabs(static_cast<const SphereCollider&>(c).radius) * maxScale;
            box.halfExtents = {r, r, r};
            break;
        }
        case ColliderShape::Capsule: {
            const auto& capsule = static_cast<const CapsuleCollider&>(c);
            const float r = std::fabs(capsule.radius) * maxScale;
            box.halfExtents = {r, r, r};
            const float half = std::max(r, std::fabs(capsule.height) * 0.5f);
            if (capsule.direction == 0) box.halfExtents.x = half * scale.x;
            else if (capsule.direction == 2) box.halfExtents.z = half * scale.z;
            else box.halfExtents.y = half * scale.y;
            break;
        }
    }
    return box;
}

float TopOf(const NavBox& b) {
    const Vector3 up = Abs(b.rotation * Vector3::Right()) * b.halfExtents.x +
                       Abs(b.rotation * Vector3::Up()) * b.halfExtents.y +
                       Abs(b.rotation * Vector3::Forward()) * b.halfExtents.z;
    return b.center.y + up.y;
}

bool FootprintContains(const NavBox& b, Vector3 p) {
    const Vector3 local = b.rotation.Inverse() * (p - b.center);
    return std::fabs(local.x) <= b.halfExtents.x && std::fabs(local.z) <= b.halfExtents.z;
}

// The ground under a point: the highest floor top below `ceiling`, else `fallback`.
float GroundHeight(const std::vector<NavBox>& floors, Vector3 p, float ceiling, float fallback) {
    float best = fallback;
    bool found = false;
    for (const NavBox& f : floors) {
        const float top = TopOf(f);
        if (top > ceiling || !FootprintContains(f, p)) continue;
        if (!found || top > best) best = top;
        found = true;
    }
    return best;
}

// Straight through the window's thinner horizontal side, to ground a little past the walls'
// clearance on each side.
NavLinkDesc LinkThrough(const NavBox& window, const NavBuildInput& in) {
    const bool thinAlongX = window.halfExtents.x <= window.halfExtents.z;
    Vector3 across = window.rotation * (thinAlongX ? Vector3::Right() : Vector3::Forward());
    across = Vector3{across.x, 0, across.z}.Normalized();
    const float reach = (thinAlongX ? window.halfExtents.x : window.halfExtents.z) + in.settings.agentRadius + 0.35f;
    NavLinkDesc link;
    link.start = window.center - across * reach;
    link.end = window.center + across * reach;
    const float bottom = window.center.y - window.halfExtents.y;
    link.start.y = GroundHeight(in.floors, link.start, window.center.y, bottom);
    link.end.y = GroundHeight(in.floors, link.end, window.center.y, bottom);
    link.radius = std::max(0.6f, in.settings.agentRadius + 0.2f);
    return link;
}

// A window blocks walking as a thinner slab than its collider: the surface keeps the walls'
// clearance from the slab, and with the full collider that clearance left the edge of the
// surface beyond the player's short look-ahead that starts a window jump, so no player could
// ever reach a window. The slab still closes the gap for everyone who may not jump.
constexpr float kWindowSlabInset = 0.3f;    // per face, units
constexpr float kWindowSlabMinHalf = 0.1f;  // a slab thinner than a cell of the surface might not block it

NavBox WindowSlab(NavBox box) {
    float& thin = box.halfExtents.x <= box.halfExtents.z ? box.halfExtents.x : box.halfExtents.z;
    thin = std::max(kWindowSlabMinHalf, thin - kWindowSlabInset);
    return box;
}

bool InsideDoor(const Collider& c) { return c.gameObject().GetComponentInParent<NavDoor>() != nullptr; }

}  // namespace

int GatherNavBuildInput(const World& world, NavBuildInput& out) {
    const int ground = LayerFromName("Ground"), wall = LayerFromName("Wall"), window = LayerFromName("Window");
    const std::size_t floorsBefore = out.floors.size();
    std::vector<const Collider*> windows;
    for (const auto& object : world.objects()) {
        if (!object->activeInHierarchy() || object->IsDestroying()) continue;
        for (const auto& component : object->components()) {
            if (!component->isActiveAndEnabled()) continue;
            if (const auto* c = dynamic_cast<const Collider*>(component.get())) {
                const int layer = c->layer();
                if (layer == ground && !c->isTrigger) out.floors.push_back(BoxOf(*c));
                else if (layer == wall && !c->isTrigger && !InsideDoor(*c)) out.obstacles.push_back(BoxOf(*c));
                else if (layer == window && !InsideDoor(*c)) windows.push_back(c);
            } else if (const auto* l = dynamic_cast<const NavLink*>(component.get())) {
                out.links.push_back({l->worldStart(), l->worldEnd(), l->bidirectional, l->area,
                                     std::max(0.6f, out.settings.agentRadius + 0.2f)});
            } else if (const auto* d = dynamic_cast<const NavDoor*>(component.get())) {
                out.doors.push_back({d->id, d->WorldRegion()});
            }
        }
    }
    for (const Collider* w : windows) {
        const NavBox box = BoxOf(*w);
        out.obstacles.push_back(WindowSlab(box));
        if (!w->gameObject().GetComponentInChildren<NavLink>()) out.links.push_back(LinkThrough(box, out));
    }
    return static_cast<int>(out.floors.size() - floorsBefore);
}

}  // namespace engine
