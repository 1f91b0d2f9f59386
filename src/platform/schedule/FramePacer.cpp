/*
 * Keeps the time at which the next frame may start and sleeps out what is left until then.
 */
#include "platform/schedule/FramePacer.h"

#include <thread>

namespace engine {

FramePacer::FramePacer(double framesPerSecond)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))) {}

FramePacer::Clock::duration FramePacer::Delay(Clock::time_point now) {
    if (!started_ || now >= next_) {
        started_ = true;
        next_ = now + period_;
        return Clock::duration::zero();
    }
    const Clock::duration wait = next_ - now;
    // Steps from the planned start, so sleep error does not add up: planned 10 ms, period 10, next
    // is 20.
    next_ += period_;
    return wait;
}

void FramePacer::Wait() {
    const Clock::duration wait = Delay(Clock::now());
    if (wait >= std::chrono::milliseconds(1)) std::this_thread::sleep_for(wait);
}

}  // namespace engine
