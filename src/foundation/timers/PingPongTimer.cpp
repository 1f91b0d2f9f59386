/*
 * Uses one upward timer for both legs, restarting it and flipping the direction together at each
 * turning point.
 */
#include "foundation/timers/PingPongTimer.h"

void PingPongTimer::OnUpdate(float deltalTime) {
    myTimer.OnUpdate(deltalTime);
    if (!myTimer.IsFinish) return;
    myTimer.ReStart();
    isMoveToEnd = !isMoveToEnd;
}
