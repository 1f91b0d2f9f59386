/*
 * Puts the camera found on its own object into the shared overlay list on enable and takes it out
 * on disable.
 */
#include "match/camera/CameraAddToStack.h"

#include "match/camera/EnterScene.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"

void CameraAddToStack::Awake() { _camera = gameObject().GetComponent<engine::Camera>(); }

void CameraAddToStack::OnEnable() { EnterScene::TryToAddStack(_camera); }

void CameraAddToStack::OnDisable() { EnterScene::TryToRemoveStack(_camera); }
