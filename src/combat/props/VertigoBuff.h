#pragma once
// VertigoBuff: the stun carried by the circling-stars effect. Every frame it keeps its target
// stopped; after DurationTime seconds of match time it releases the target and destroys the
// effect object.
//
// Present, simplest form: the stun alone; the family of timed effects comes with the prop
// kinds.
#include "platform/core/Component.h"

class HumanBase;

class VertigoBuff : public engine::Component {
public:
    float timer = 0.0f;
    HumanBase* target = nullptr;
    float DurationTime = 3.0f;

    void Update() override;
    void OnRelease();

private:
    bool released_ = false;
};
