#pragma once
// A trap on the floor. The first survivor (not its master) whose body enters its trigger is
// held for trappingTime seconds of engine time: it cannot move, is drawn opaque, and an AI
// master puts it on its list (a player master sees a screen-edge marker while the trap is off
// screen). Then the trap lets go and disappears. An untouched trap stays for the match.
#include "combat/props/ScreenEdgeHint.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Animator;
class Collider;
}  // namespace engine
class HumanBase;

class Trap : public engine::Component {
public:
    engine::Handle<HumanBase> master;  // the killer who set it
    engine::Handle<HumanBase> target;  // the survivor held
    float trappingTime = 3.0f;
    engine::Animator* animator = nullptr;
    ScreenEdgeHint trapHint;

    void Init(HumanBase* human);
    void OnTriggerEnter(engine::Collider& other) override;
    void Update() override;
    void OnDestroy() override;

    void OnTrapping();
    // The end of the hold (the release animation's end in a dressed trap).
    void UnlockTrap();
    void TrapHintShow();

    bool holding() const { return holding_; }

private:
    void FireOnBoth(const char* trigger);
    bool holding_ = false;
    bool released_ = false;
    float held_ = 0;
};
