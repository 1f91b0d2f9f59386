#pragma once
// The shared pattern of the props whose effect lasts (boost, cloak, shield, radar): a use
// restarts the cooldown and the duration together, sets isDurTime and applies the effect;
// when the duration is over (or on BreakOut) the effect is undone. The cooldown therefore
// includes the active time.
#include "combat/props/GamePropBase.h"

class TimedProp : public GamePropBase {
public:
    MyTimer DurTimer;  // the effect's duration, created finished
    bool isDurTime = false;

    TimedProp(HumanBase* owner, float cdTime, float durTime);

    void StartUsing() override;
    void Execute(float unscaledDelta) override;
    void OnOverUsing() override;

protected:
    virtual void Apply(HumanBase& user) = 0;
    virtual void Undo(HumanBase& user) = 0;
    // Logged before the undo when the duration ran out (not on an interruption).
    virtual const char* DurationOverText() const { return nullptr; }
    // Every frame while the effect is on.
    virtual void WhileActive(HumanBase& /*user*/) {}
};
