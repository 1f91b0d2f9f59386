#pragma once
// FPSCountCheck: the frame-rate guard on the main light. It measures frames per second over
// windows of one second of real time; after 2 s in all at 25 or fewer (the first second,
// before anything is measured, counts too) it switches the light's shadows off, for good.
#include "foundation/timers/MyTimer.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Light.h"

class FPSCountCheck : public engine::Component {
public:
    static constexpr float kSlowFps = 25;
    static constexpr float kSlowSeconds = 2;

    engine::Handle<engine::Light> _light;
    float FpsValue = 0;
    float time = 0;
    int frameCount = 0;
    MyTimer myTimer{kSlowSeconds};

    void Awake() override;
    void Update() override;
};
