#pragma once
// LongPressTimer: finishes once the state has been held true without a break for DurationTime
// seconds; letting go restarts it.
#include "foundation/timers/ITimerBase.h"

class LongPressTimer : public ITimerBase {
public:
    explicit LongPressTimer(float durationTime) : ITimerBase(durationTime) {}

    void OnUpdate(float deltaTime, bool state) override;
    void SetFinish() override;
};
