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

bool ProceduralPose::Capture(Rest& rest, GameObject& part) {
    if (rest.part == part.Id()) return false;
    rest.part = part.Id();
    rest.position = part.transform().localPosition();
    rest.rotation = part.transform().localRotation();
    return true;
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

    // Most frames most parts hold still (a walker only bobs, a stander does nothing): a part is
    // written only when it is new or its offset moved, which spares the rotation maths and the
    // world transforms of everything under it.
    GameObject& bodyPart = body ? *body : gameObject();
    const bool newBody = Capture(bodyRest_, bodyPart);
    // Negative pitch tips the top backwards (lying on the back) and an arm hanging down forwards.
    if (newBody || o.spinDegrees != shown_.spinDegrees || o.lieDegrees != shown_.lieDegrees)
        bodyPart.transform().SetLocalRotation(bodyRest_.rotation * Quaternion::AngleAxis(o.spinDegrees, Vector3::Up()) *
                                              Quaternion::AngleAxis(-o.lieDegrees, Vector3::Right()));
    if (newBody || o.lift != shown_.lift)
        bodyPart.transform().SetLocalPosition(bodyRest_.position + Vector3(0, o.lift, 0));

    if (GameObject* swingPart = swing.Get()) {
        const bool newSwing = Capture(swingRest_, *swingPart);
        if (newSwing || o.swingDegrees != shown_.swingDegrees)
            swingPart->transform().SetLocalRotation(swingRest_.rotation *
                                                    Quaternion::AngleAxis(-o.swingDegrees, Vector3::Right()));
    }
    shown_ = o;
}

}  // namespace engine
