#pragma once
// RotateUI: an interface element that spins on screen, clockwise for a positive `angle`
// (degrees per second of engine time): it keeps turning while the match is paused.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/math/Vector3.h"
#include "platform/ui/RectTransform.h"

class RotateUI : public engine::Component {
public:
    float angle = 60;
    engine::Handle<engine::ui::RectTransform> rt;
    engine::Vector3 angleV;

    void Start() override;
    void Update() override;
};
