/*
 * Supplies the neutral defaults for the gesture timers; ReStart leaves signedTimer alone, so the
 * next sample can still report a release.
 */
#include "foundation/timers/ITimerBase.h"

void ITimerBase::OnUpdate(float, bool) {}

void ITimerBase::ReStart() {
    IsFinish = false;
    mytimer.ReStart();
}

void ITimerBase::SetFinish() {}
