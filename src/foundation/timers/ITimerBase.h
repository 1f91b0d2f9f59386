#pragma once
// ITimerBase: the base of the gesture timers, fed one frame at a time with the frame time and the
// sampled input state. IsPressDown marks the frame the gesture completed, IsPressUp the frame a
// completed gesture was let go.
#include "foundation/timers/MyTimer.h"
#include "foundation/timers/SignedTimer.h"

class ITimerBase {
public:
    bool IsFinish = false;
    MyTimer mytimer;
    SignedTimer signedTimer;

    ITimerBase() = default;
    explicit ITimerBase(float durationTime) : mytimer(durationTime) {}
    virtual ~ITimerBase() = default;

    // The base ignores the frame.
    virtual void OnUpdate(float deltaTime, bool state);
    // Clears IsFinish and restarts mytimer.
    virtual void ReStart();
    // The base does nothing.
    virtual void SetFinish();

    bool IsPressDown() const { return signedTimer.IsPressDown; }
    bool IsPressUp() const { return signedTimer.IsPressUp; }

protected:
    ITimerBase(const ITimerBase&) = default;
    ITimerBase& operator=(const ITimerBase&) = default;
};
