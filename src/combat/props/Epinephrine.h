#pragma once
// The speed boost, for both sides: 0.7 added to the character's side speed for 2 s; 8 s
// between two uses.
#include "combat/props/TimedProp.h"

class Epinephrine : public TimedProp {
public:
    static constexpr float kCDTime = 8.0f;
    static constexpr float kDurationTime = 2.0f;
    float changeExtent = 0.7f;  // side speed added while the boost lasts

    explicit Epinephrine(HumanBase* owner) : TimedProp(owner, kCDTime, kDurationTime) {}
    const char* TypeName() const override { return "Epinephrine"; }

protected:
    void Apply(HumanBase& user) override;
    void Undo(HumanBase& user) override;
};
