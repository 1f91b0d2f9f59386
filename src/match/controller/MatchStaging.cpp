#include "match/controller/MatchStaging.h"

#include "match/camera/CameraFllow.h"
#include "match/input/InputManager.h"
#include "platform/core/World.h"
#include "platform/navigation/NavigationSystem.h"

namespace staging {

namespace {
// The scene's camera, if it has one; staging never creates one.
CameraFllow* Camera() {
    if (!engine::World::HasCurrent()) return nullptr;
    return engine::World::Current().FindObjectOfType<CameraFllow>();
}
}  // namespace

void SetTouchOpen(bool open) { InputManager::OpenTouch = open; }

void CameraShow(engine::Transform& target, engine::Vector3 offset) {
    if (CameraFllow* camera = Camera()) camera->SetOtherShow(target, offset);
}

void CameraLookAt(engine::Transform& target, engine::Vector3 offset) {
    if (CameraFllow* camera = Camera()) camera->LookAtTarget(target, offset);
}

void CameraToPlayer() {
    if (CameraFllow* camera = Camera()) camera->SetPlayer();
}

bool CameraArrived() {
    CameraFllow* camera = Camera();
    return !camera || camera->IsAtTarget();
}

void RebuildWalkableSurface() {
    if (!engine::World::HasCurrent()) return;
    // The surface was built with its doorways closed; opening them is all a rebuild would do.
    if (auto* navigation = engine::NavigationSystem::Of(engine::World::Current())) navigation->OpenAllDoors();
}

}  // namespace staging
