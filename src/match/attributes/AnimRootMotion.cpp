/*
 * Carries the root motion of a character's death animation over to its body, the parent object,
 * and switches the navigation agent around it. Awake hooks the handler into the Animator; each
 * call then follows the edges of the dead flag.
 */
#include "match/attributes/AnimRootMotion.h"

#include "match/characters/HumanBase.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/physics/Physics.h"

namespace {
constexpr float kWallCheckDistance = 0.7f;
}  // namespace

void AnimRootMotion::Awake() {
    anim = gameObject().GetComponent<engine::Animator>();
    if (engine::Transform* parent = transform().parent())
        humanBase = parent->gameObject().GetComponent<HumanBase>();
    timer = MyTimer(closeNavTime);
    if (anim) anim->SetRootMotionHandler([this](engine::Animator&, engine::Vector3 delta) { OnAnimatorMove(delta); });
}

void AnimRootMotion::OnAnimatorMove(engine::Vector3 delta) {
    if (!anim || !humanBase) return;
    const bool dead = anim->GetBool(deadName_);
    deadSigned.OnUpdate(dead);
    // Each new death restarts the delay and allows sliding again, whatever the last fall left
    // behind.
    if (deadSigned.IsPressDown) {
        timer.DurationTime = closeNavTime;
        timer.ReStart();
        canAnimMove = true;
    }
    engine::NavAgent* agent = humanBase->agent;
    if (dead) {
        // The body slides with the fall, but never through a wall ahead.
        static const engine::LayerMask walls = engine::MaskOf({"Wall"});
        engine::Transform& body = humanBase->transform();
        engine::RaycastHit hit;
        if (engine::physics::Raycast(body.position(), body.forward(), hit, kWallCheckDistance, walls)) {
            body.Translate(-delta);
            // Stays false for the rest of this fall, so the body does not slide forward again once
            // the ray misses the wall.
            canAnimMove = false;
        } else if (canAnimMove) {
            body.Translate(delta);
        }
        timer.OnUpdate(world().time().deltaTime);
        // The agent stays on until closeNavTime has passed since the death; the edge below turns
        // it on again when the dead flag clears.
        if (timer.IsFinish && agent) agent->SetEnabled(false);
    }
    if (deadSigned.IsPressUp && agent) agent->SetEnabled(true);
}
