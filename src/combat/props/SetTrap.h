#pragma once
// The trap, for the killer: drops a trap ("Templates/Trap") at the user's feet; 8 s between
// two traps. It has no duration of its own: the trap holds its survivor for 3 s.
#include "combat/props/GamePropBase.h"

class SetTrap : public GamePropBase {
public:
    static constexpr float kCDTime = 8.0f;
    static constexpr const char* kTemplate = "Templates/Trap";

    explicit SetTrap(HumanBase* owner) : GamePropBase(owner, kCDTime) {}
    const char* TypeName() const override { return "SetTrap"; }

    void StartUsing() override;
    void OnOverUsing() override;
};
