#pragma once
#include <cstdint>

namespace engine {

// The engine's clocks for the current frame. Scaled time is unscaled time multiplied by
// timeScale; a timeScale of 0 stops scaled time, and with it delayed calls, tweens and
// routines that wait scaled seconds.
struct Time {
    float deltaTime = 0;          // scaled seconds of this frame
    float unscaledDeltaTime = 0;  // real seconds of this frame
    float timeScale = 1;
    double time = 0;              // scaled seconds since start
    double unscaledTime = 0;
    float fixedDeltaTime = 0.02f;  // the physics step
    double fixedTime = 0;
    std::int64_t frameCount = 0;
};

}  // namespace engine
