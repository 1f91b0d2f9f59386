#include "platform/animation/ProceduralPose.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/math/Mathf.h"

namespace engine {

using animation::PoseMotion;

namespace {
constexpr float kPi = 3.14159265f;

// Progress through the current pass: repeats for looping states, holds at 1 otherwise.
float PassFraction(float normalizedTime, bool loop) {
    if (!loop) return Mathf::Clamp01(normalizedTime);
    return normalizedTime - std::floor(normalizedTime);
}
}  // namespace

void ProceduralPose::Start() {
    if (!animator_) animator_ = Handle<Animator>(gameObject().GetComponentInParent<Animator>());
}

void ProceduralPose::SetAnimator(Animator* animator) { animator_ = Handle<Animator>(animator); }

void ProceduralPose::Capture(Rest& rest, GameObject& part) {
    if (rest.part == part.Id()) return;
    rest.part = part.Id();
    rest.position = part.transform().localPosition();
    rest.rotation = part.transform().localRotation();
}

float ProceduralPose::WalkAmount(const Animator& animator) const {
    const int speedId = animator.definition()->walkSpeedParameter;
    return speedId < 0 ? 1.0f : Mathf::Clamp01(animator.GetFloat(speedId));
}

ProceduralPose::Offsets ProceduralPose::Evaluate(const Animator& animator) const {
    Offsets o;
    const AnimatorStateInfo state = animator.GetCurrentStateInfo();
    const float pass = PassFraction(state.normalizedTime, state.loop);
    switch (motion_) {
        case PoseMotion::None: break;
        case PoseMotion::Lie:
            o.lieDegrees = 90 * (lieSeconds > 0 ? Mathf::Clamp01(animator.stateSeconds() / lieSeconds) : 1.0f);
            break;
        case PoseMotion::Swing: o.swingDegrees = swingDegrees * std::sin(kPi * pass); break;
        case PoseMotion::Spin: o.spinDegrees = 360 * spinTurns * pass; break;
        case PoseMotion::Hop: o.lift = hopHeight * std::sin(kPi * pass); break;
        case PoseMotion::Bob: o.lift = bobHeight * WalkAmount(animator) * std::fabs(std::sin(2 * kPi * pass)); break;
    }
    return o;
}

void ProceduralPose::Apply() {
    Animator* animator = animator_.Get();
    const bool running = animator && animator->HasController() && animator->currentState() >= 0;
    motion_ = running ? animator->definition()->states[static_cast<std::size_t>(animator->currentState())].motion
                      : PoseMotion::None;
    const Offsets o = running ? Evaluate(*animator) : Offsets{};

    GameObject& bodyPart = body ? *body : gameObject();
    Capture(bodyRest_, bodyPart);
    // Negative pitch tips the top backwards (lying on the back) and an arm hanging down forwards.
    bodyPart.transform().SetLocalRotation(bodyRest_.rotation * Quaternion::Euler(0, o.spinDegrees, 0) *
                                          Quaternion::Euler(-o.lieDegrees, 0, 0));
    bodyPart.transform().SetLocalPosition(bodyRest_.position + Vector3(0, o.lift, 0));

    if (GameObject* swingPart = swing.Get()) {
        Capture(swingRest_, *swingPart);
        swingPart->transform().SetLocalRotation(swingRest_.rotation * Quaternion::Euler(-o.swingDegrees, 0, 0));
    }
}

}  // namespace engine
