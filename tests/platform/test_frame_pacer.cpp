// The frame pacer's schedule, on made-up times (no test waits for a real clock).
#include <gtest/gtest.h>

#include "platform/schedule/FramePacer.h"

using engine::FramePacer;
using namespace std::chrono_literals;

TEST(FramePacer, WaitsOutTheRestOfEachFrameAndRestartsAfterALateOne) {
    FramePacer pacer(50);  // 20 ms frames
    const FramePacer::Clock::time_point t0{};
    EXPECT_EQ(pacer.Delay(t0), 0ms) << "the first frame starts the schedule";
    EXPECT_EQ(pacer.Delay(t0 + 5ms), 15ms) << "a quick frame waits for its slot";
    EXPECT_EQ(pacer.Delay(t0 + 21ms), 19ms) << "the slots keep their place";
    EXPECT_EQ(pacer.Delay(t0 + 75ms), 0ms) << "a late frame waits for nothing";
    EXPECT_EQ(pacer.Delay(t0 + 80ms), 15ms) << "and the schedule starts again from it";
}
