#pragma once
// MyTimer: a countdown its owner advances by hand once per frame. The cooldown idiom: build it,
// SetFinish() so the first use is allowed, ReStart() on each use, OnUpdate(frame time) every frame,
// and allow the action again once IsFinish is true. Plain value; updates allocate nothing.
class MyTimer {
public:
    bool IsFinish = false;
    float timer = 0.0f;         // seconds accumulated, 0 to DurationTime
    float DurationTime = 0.0f;  // may be changed at any time

    MyTimer() = default;
    explicit MyTimer(float value) : DurationTime(value) {}

    // Accumulates deltalTime (never below 0) until DurationTime is reached, then stops there and
    // finishes; a finished timer ignores updates. A duration of 0 finishes at the first update.
    void OnUpdate(float deltalTime);
    void ReStart();
    // Marks the span complete; timer keeps its value.
    void SetFinish();

    // timer / DurationTime, so not a number for a duration of 0.
    float GetRatioComplete() const { return timer / DurationTime; }
    float GetRatioRemaining() const { return 1.0f - timer / DurationTime; }
};
