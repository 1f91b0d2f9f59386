#include "platform/schedule/FixedSteps.h"

namespace engine {

int FixedSteps::Advance(double realSeconds) {
    if (realSeconds > 0) accumulator_ += realSeconds;
    // A hair under a step counts as one: real frames of exactly 1/60 s must not drift into
    // alternating zero and two steps through rounding.
    constexpr double kSlack = 1e-6;
    int steps = 0;
    while (accumulator_ + kSlack >= step_ && steps < maxSteps_) {
        accumulator_ -= step_;
        ++steps;
    }
    if (accumulator_ < 0) accumulator_ = 0;
    // After a stall only the rest of the last step is kept.
    if (accumulator_ >= step_) accumulator_ = 0;
    return steps;
}

}  // namespace engine
