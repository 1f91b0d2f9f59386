#pragma once
// RotateObj: a level object that spins about its own up axis at `angle` degrees per second of
// match time, so it stands still while the match is paused.
#include "platform/core/Component.h"

class RotateObj : public engine::Component {
public:
    float angle = 120;

    void Update() override;
};
