/*
 * Keeps running totals as frames are displayed and turns them into one line of text on request, so
 * memory use does not grow with the number of frames.
 */
#include "platform/schedule/FramePacing.h"

#include <cstdio>

namespace engine {

void FramePacing::Displayed(Clock::time_point now, int steps) {
    // The first frame has no earlier one to measure from, so n frames give n - 1 gaps.
    if (frames_ == 0) {
        first_ = now;
    } else {
        const double gap = std::chrono::duration<double>(now - last_).count();
        if (gap > longestGap_) longestGap_ = gap;
    }
    last_ = now;
    ++frames_;
    // Clamped to the four slots: 5 steps count in slot 3, -1 in slot 0.
    ++stepCounts_[static_cast<std::size_t>(steps < 0 ? 0 : steps > 3 ? 3 : steps)];
}

long FramePacing::FramesWithSteps(int steps) const {
    return stepCounts_[static_cast<std::size_t>(steps < 0 ? 0 : steps > 3 ? 3 : steps)];
}

std::string FramePacing::Summary() const {
    char line[200];
    std::snprintf(line, sizeof line,
                  "frame pacing: %ld frames in %.1f s, longest gap %.1f ms, steps per frame 0: %ld, 1: %ld, 2: %ld, 3+: %ld",
                  frames_, std::chrono::duration<double>(last_ - first_).count(), longestGap_ * 1000, stepCounts_[0],
                  stepCounts_[1], stepCounts_[2], stepCounts_[3]);
    return line;
}

}  // namespace engine
