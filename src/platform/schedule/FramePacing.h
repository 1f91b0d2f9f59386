#pragma once
// What a window's frames looked like: how many were displayed, the longest gap between two
// of them, and how many game steps each ran (0, 1, 2, 3 or more). Recording allocates
// nothing; Summary() is the line the window logs when it closes.
#include <array>
#include <chrono>
#include <string>

namespace engine {

class FramePacing {
public:
    using Clock = std::chrono::steady_clock;

    // A frame was displayed at `now` after running `steps` game steps.
    void Displayed(Clock::time_point now, int steps);

    long frames() const { return frames_; }
    double longestGapSeconds() const { return longestGap_; }
    // Frames that ran `steps` steps (3 counts three or more).
    long FramesWithSteps(int steps) const;
    // "frame pacing: 3600 frames in 60.0 s, longest gap 21.3 ms, steps per frame 0: 12, 1: 3570, 2: 18, 3+: 0"
    std::string Summary() const;

private:
    Clock::time_point first_{}, last_{};
    long frames_ = 0;
    double longestGap_ = 0;
    std::array<long, 4> stepCounts_{};
};

}  // namespace engine
