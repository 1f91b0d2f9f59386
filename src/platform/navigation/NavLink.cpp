/*
 * Turns link points and door boxes from an object's local frame into world space, and passes door
 * changes by id to the world's navigation surface. A door stores no open state of its own.
 */
#include "platform/navigation/NavLink.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/navigation/NavigationSystem.h"

namespace engine {

Vector3 NavLink::worldStart() const { return transform().position() + transform().rotation() * startPoint; }
Vector3 NavLink::worldEnd() const { return transform().position() + transform().rotation() * endPoint; }

bool NavDoor::SetOpen(bool open) {
    NavigationSystem* n = NavigationSystem::Of(world());
    return n && n->SetDoorOpen(id, open);
}

bool NavDoor::isOpen() const {
    const NavigationSystem* n = NavigationSystem::Of(world());
    return n && n->surface() && n->surface()->IsDoorOpen(id);
}

NavBox NavDoor::WorldRegion() const {
    const Vector3 s = transform().lossyScale();
    NavBox box;
    box.center = transform().TransformPoint(center);
    // Absolute values keep a mirrored object's extents positive: scale (-2, 1, 1) with size (2, 2,
    // 1) gives halves (2, 1, 0.5).
    box.halfExtents = Vector3::Scale({std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)},
                                     {std::fabs(size.x), std::fabs(size.y), std::fabs(size.z)}) * 0.5f;
    box.rotation = transform().rotation();
    return box;
}

}  // namespace engine
