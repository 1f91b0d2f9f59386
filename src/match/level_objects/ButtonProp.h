#pragma once
// ButtonProp: a switch. Pressing it (through the pickup trigger or directly) counts for the
// player, broadcasts "ButtonDown" (presser, switch) and sinks the model over 0.3 s while its
// colour turns from red to green. A switch whose collider is off does nothing.
#include "match/level_objects/PropBase.h"
#include "platform/math/Color.h"

class ButtonProp : public PropBase {
public:
    // How far the model sinks when pressed; replaced by the absolute end height at the press.
    float targetY = 0.1f;
    // The model's own "_BaseColor" (its renderer's own material instance when it has one).
    engine::Color matColor{1, 0, 0, 1};

    static constexpr float PressSeconds = 0.3f;
    bool pressed = false;  // it went down (once a match)

    void PlayAction(HumanBase* human) override;
    // Enables or disables the switch's collider, finding it first if needed.
    void SetColl(bool flag);

private:
    engine::Routine PressRoutine();
    void SetMatColor(engine::Color color);
};
