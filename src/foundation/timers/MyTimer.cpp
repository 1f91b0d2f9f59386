/*
 * Accumulates frame time up to a duration and stays finished until restarted.
 */
#include "foundation/timers/MyTimer.h"

#include <algorithm>

void MyTimer::OnUpdate(float deltalTime) {
    if (IsFinish) return;
    timer = std::max(0.0f, timer + deltalTime);
    if (DurationTime <= timer) {
        // Clamping drops the overshoot: with a duration of 2, a step of 0.3 from 1.9 ends at 2,
        // not 2.2.
        timer = DurationTime;
        IsFinish = true;
    }
}

void MyTimer::ReStart() {
    timer = 0.0f;
    IsFinish = false;
}

void MyTimer::SetFinish() { IsFinish = true; }
