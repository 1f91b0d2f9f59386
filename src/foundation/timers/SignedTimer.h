#pragma once
// SignedTimer: turns a boolean sampled once per frame into its edges. Each flag is true for exactly
// the one sample at which the state changed.
class SignedTimer {
public:
    bool IsPressDown = false;  // went from false to true at the last sample
    bool IsPressUp = false;    // went from true to false at the last sample
    bool lastSate = false;     // the previous sample

    void OnUpdate(bool state);
};
