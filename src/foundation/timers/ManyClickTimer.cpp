#include "foundation/timers/ManyClickTimer.h"

#include <algorithm>

void ManyClickTimer::OnUpdate(float deltaTime, bool state) {
    if (state) {
        OnClick();
    } else {
        // Before the first click there is no gap to measure, and the edges keep their values.
        if (counter < 1) return;
        mytimer.OnUpdate(deltaTime);
        if (mytimer.IsFinish) ReStart();
    }
    signedTimer.OnUpdate(IsFinish);
}

void ManyClickTimer::OnClick() {
    counter = std::min(counter + 1, Count);
    mytimer.ReStart();
    if (counter >= Count) IsFinish = true;
}

void ManyClickTimer::ReStart() {
    counter = 0;
    ITimerBase::ReStart();
}

void ManyClickTimer::SetFinish() {
    IsFinish = true;
    counter = Count;
    mytimer.ReStart();
}
