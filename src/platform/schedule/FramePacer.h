#pragma once
// Holds a window's frames to a steady rate when nothing else does (vsync off or ignored by
// the driver): without it the loop spins as fast as it can, burning a core and drawing
// frames nobody sees. A frame that runs late is not made up for by a burst of short ones:
// the schedule starts again from it.
#include <chrono>

namespace engine {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;

    explicit FramePacer(double framesPerSecond = 60);

    // How long to wait, at `now` (the end of a frame), for the next frame's start; moves the
    // schedule on by one frame. Zero for the first frame and for a frame that ran late.
    Clock::duration Delay(Clock::time_point now);
    // Sleeps for Delay(now) unless that is under a millisecond: behind a working vsync the
    // display already paces the frames, and such a short sleep could only make one miss it.
    void Wait();

private:
    Clock::duration period_;
    Clock::time_point next_{};
    bool started_ = false;
};

}  // namespace engine
