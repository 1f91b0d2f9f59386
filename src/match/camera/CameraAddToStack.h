#pragma once
// An overlay camera: joins the base camera's overlay list while active.
#include "platform/core/Component.h"

namespace engine {
class Camera;
}

class CameraAddToStack : public engine::Component {
public:
    engine::Camera* _camera = nullptr;  // the camera on the same object

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
};
