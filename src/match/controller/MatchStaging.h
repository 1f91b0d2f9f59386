#pragma once
// The match flow's calls into the camera, touch input and the walkable surface, in one
// place: the controller and the reveal stage the match through these.
#include "platform/math/Vector3.h"

namespace engine {
class Transform;
}
class HumanBase;

namespace staging {

// Touch input accepted or not (closed while the match is frozen).
void SetTouchOpen(bool open);
// The camera travels to follow `target` from `offset`.
void CameraShow(engine::Transform& target, engine::Vector3 offset);
// The same, turning to look at the target (escapes).
void CameraLookAt(engine::Transform& target, engine::Vector3 offset);
// The camera follows the player again.
void CameraToPlayer();
// True when the camera is within 1 unit of its goal, or when there is no camera to wait for.
bool CameraArrived();
// The level's walkable surface takes the open doorways in (nothing without navigation).
void RebuildWalkableSurface();

}  // namespace staging
