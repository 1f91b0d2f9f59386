#pragma once
// Gathers a loaded scene's navigation geometry by layer, for NavigationSystem::BuildSurface:
//   "Ground" colliders (solid)  -> floors,
//   "Wall" colliders (solid)    -> obstacles,
//   "Window" colliders          -> obstacles, and a link through each (its NavLink when the
//                                  window or one of its children has one; else straight
//                                  through the window's thinnest side),
//   NavLink components          -> links,  NavDoor components -> doors.
// Colliders of an object inside a NavDoor (the door panel) are not obstacles. Spheres and
// capsules count as their bounding boxes. Settings are left as they are in `out`.
#include "platform/core/World.h"
#include "platform/navigation/NavBuildInput.h"

namespace engine {

// Appends to `out`; returns the number of floor boxes found (0: nothing to walk on).
int GatherNavBuildInput(const World& world, NavBuildInput& out);

}  // namespace engine
