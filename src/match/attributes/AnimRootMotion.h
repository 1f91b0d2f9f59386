#pragma once
// On a character's model object (a child of the character): while the model plays its caught
// animation ("Dead"), the animation's own motion moves the character, but never into a wall
// ahead; after closeNavTime the body leaves navigation until it is rescued.
#include "foundation/timers/MyTimer.h"
#include "foundation/timers/SignedTimer.h"
#include "platform/animation/Animator.h"
#include "platform/core/Component.h"
#include "platform/math/Vector3.h"

class HumanBase;

class AnimRootMotion : public engine::Component {
public:
    float closeNavTime = 0.5f;  // editor value
    engine::Animator* anim = nullptr;
    HumanBase* humanBase = nullptr;
    MyTimer timer;
    SignedTimer deadSigned;  // edges of the animation bool "Dead"
    bool canAnimMove = true;

    void Awake() override;
    // One root-motion step of the model's Animator; `delta` is the step's world motion.
    void OnAnimatorMove(engine::Vector3 delta);

private:
    engine::ParameterName deadName_{"Dead"};  // read every step: its index is kept
};
