#pragma once
// The invisibility cloak, for survivors: for 4 s the wearer is drawn see-through, is taken off
// the AI killer's list and is ignored by the vision cone while it is the player's character;
// 8 s between two uses.
#include "combat/props/TimedProp.h"
#include "platform/core/Handle.h"

class InvisibleCloak : public TimedProp {
public:
    static constexpr float kCDTime = 8.0f;
    static constexpr float kDurTime = 4.0f;
    static constexpr float kCloakedAlpha = 0.3f;
    engine::Handle<HumanBase> zombie;  // the AI killer at the cloak's first use, if any

    explicit InvisibleCloak(HumanBase* owner) : TimedProp(owner, kCDTime, kDurTime) {}
    void OnFirstUse() override;
    const char* TypeName() const override { return "InvisibleCloak"; }

protected:
    void Apply(HumanBase& user) override;
    void Undo(HumanBase& user) override;
    const char* DurationOverText() const override { return "到达时长"; }
};
