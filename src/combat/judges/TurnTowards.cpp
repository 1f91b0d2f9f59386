/*
 * Turns a character on the spot as a coroutine; the heading is fixed at the start, so a target
 * that moves during the turn is not followed.
 */
#include "combat/judges/TurnTowards.h"

#include "match/characters/HumanBase.h"
#include "match/controller/GameManager.h"
#include "platform/core/Transform.h"

engine::Routine TurnTowards(HumanBase* owner, engine::Handle<HumanBase> target, float seconds,
                            engine::InlineFunction<void()> onTurned) {
    owner->SetStop(true);
    engine::Transform& tr = owner->transform();
    const engine::Quaternion start = tr.rotation();
    engine::Vector3 to = target ? target->Position() - owner->Position() : tr.forward();
    to.y = 0;
    // With no usable direction, as when both stand on one spot, the current rotation stays the
    // goal.
    const engine::Quaternion goal = to.SqrMagnitude() > 1e-8f ? engine::Quaternion::LookRotation(to) : start;
    float elapsed = 0;
    while (elapsed < seconds) {
        tr.SetRotation(engine::Quaternion::Slerp(start, goal, elapsed / seconds));
        co_await engine::NextFrame();
        elapsed += GameManager::DeltaTime();
    }
    // The loop's last step falls short of the full turn, and a duration of 0 skips the loop, so
    // the goal is set here.
    tr.SetRotation(goal);
    owner->Invoke(kTurnReleaseSeconds, [owner] { owner->SetStop(false); });
    if (onTurned) onTurned();
}
