#pragma once
// ManyClickTimer: finishes after Count clicks (true samples), each less than DurationTime seconds
// after the previous one. A gap of DurationTime since the last click starts the count over, and
// also clears a finished gesture.
#include "foundation/timers/ITimerBase.h"

class ManyClickTimer : public ITimerBase {
public:
    int counter = 0;  // clicks so far, at most Count
    int Count = 0;    // clicks needed

    ManyClickTimer(int count, float durationTime) : ITimerBase(durationTime), Count(count) {}

    void OnUpdate(float deltaTime, bool state) override;
    // Forgets the clicks so far, then restarts as the base does.
    void ReStart() override;
    // Counts the gesture as complete and opens a fresh gap window.
    void SetFinish() override;

    float DurationTime() const { return mytimer.DurationTime; }
    void SetDurationTime(float value) { mytimer.DurationTime = value; }

private:
    void OnClick();
};
