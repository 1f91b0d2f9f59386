/*
 * Advances the hold while the input is true, then feeds the finished flag to the edge detector, so
 * the press edge marks the completed hold.
 */
#include "foundation/timers/LongPressTimer.h"

void LongPressTimer::OnUpdate(float deltaTime, bool state) {
    if (state)
        mytimer.OnUpdate(deltaTime);
    else
        ReStart();
    IsFinish = mytimer.IsFinish;
    signedTimer.OnUpdate(IsFinish);
}

void LongPressTimer::SetFinish() {
    IsFinish = true;
    // OnUpdate copies IsFinish from mytimer, so without this line the flag set above would be lost
    // at the next update.
    mytimer.IsFinish = true;
}
