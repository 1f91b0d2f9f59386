#pragma once
// PingPongTimer: a value that runs from 0 up to the duration, back down to 0, and up again, without
// a jump at the turning points. Whatever a frame overshoots a turning point by is dropped.
#include "foundation/timers/MyTimer.h"

class PingPongTimer {
public:
    MyTimer myTimer;
    bool isMoveToEnd = true;  // running upward

    explicit PingPongTimer(float value) : myTimer(value) {}

    void OnUpdate(float deltalTime);

    float timer() const { return isMoveToEnd ? myTimer.timer : myTimer.DurationTime - myTimer.timer; }
    float DurationTime() const { return myTimer.DurationTime; }
    void SetDurationTime(float value) { myTimer.DurationTime = value; }
};
