#pragma once
// VertigoBuff: the stun carried by the circling-stars effect. Every frame it keeps its target
// stopped (it can neither move nor attack); after DurationTime seconds of match time it lets
// the target go and the stars disappear.
#include "combat/props/BuffBase.h"

class VertigoBuff : public BuffBase {
public:
    void Update() override;
    void OnRelease() override;

private:
    bool recorded_ = false;
};
