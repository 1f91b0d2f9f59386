#pragma once
// VertigoBuff: the stun carried by the circling-stars effect. Every frame it keeps its target
// stopped (it can neither move nor attack); after DurationTime seconds of match time it lets
// the target go and the stars disappear.
#include "combat/props/BuffBase.h"

namespace engine {
class GameObject;
}

class VertigoBuff : public BuffBase {
public:
    void Update() override;
    void OnRelease() override;

    // Starts a stun of `seconds` on `target` with the buff on the circling stars' object (made
    // there when the template has none); the match's stun entry point.
    static void StartOn(engine::GameObject& stars, HumanBase* target, float seconds);

private:
    bool recorded_ = false;
};
