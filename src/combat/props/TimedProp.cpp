/*
 * Runs a lasting effect as a pair of calls: StartUsing applies it, Execute keeps it going and ends
 * it through OnOverUsing, which undoes it; isDurTime marks the time between.
 */
#include "combat/props/TimedProp.h"

#include "match/characters/HumanBase.h"
#include "platform/core/Log.h"

TimedProp::TimedProp(HumanBase* owner, float cdTime, float durTime) : GamePropBase(owner, cdTime), DurTimer(durTime) {
    DurTimer.SetFinish();
}

void TimedProp::StartUsing() {
    HumanBase* user = User();
    // Only the cooldown is checked, so cdTime must not be shorter than durTime, or Apply could run
    // twice before an Undo.
    if (!CDTimer.IsFinish || !user) return;
    DurTimer.ReStart();
    CDTimer.ReStart();
    isDurTime = true;
    NoteUse();
    Apply(*user);
}

void TimedProp::Execute(float unscaledDelta) {
    GamePropBase::Execute(unscaledDelta);
    DurTimer.OnUpdate(unscaledDelta);
    if (!isDurTime) return;
    if (DurTimer.IsFinish) {
        if (const char* text = DurationOverText()) engine::log::Write(text);
        OnOverUsing();
        return;
    }
    if (HumanBase* user = User()) WhileActive(*user);
}

void TimedProp::OnOverUsing() {
    DurTimer.SetFinish();
    const bool wasOn = isDurTime;
    // Cleared before Undo, so a repeated call undoes nothing.
    isDurTime = false;
    HumanBase* user = User();
    if (wasOn && user) Undo(*user);
}
