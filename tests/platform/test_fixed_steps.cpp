// The window's fixed steps: how many steps real frame times ask for, and the cap after a stall.
#include <gtest/gtest.h>

#include <vector>

#include "platform/schedule/FixedSteps.h"
#include "platform/schedule/FramePacing.h"

namespace {

// Feeds made-up frame times to FixedSteps and made-up time points to FramePacing, so the expected
// counts are exact and no clock is read. A case pairs the seconds of successive frames with the
// steps Advance returns for them; the two lists must be equally long.
struct Case {
    const char* what;
    std::vector<double> frames;  // real seconds of each displayed frame
    std::vector<int> steps;      // steps each frame runs
};

TEST(FixedSteps, RealFrameTimesGiveWholeStepsAndAStallIsCapped) {
    constexpr double s = 1.0 / 60.0;
    const std::vector<Case> cases = {
        {"60 Hz frames run one step each", {s, s, s, s}, {1, 1, 1, 1}},
        {"120 Hz frames run a step every other frame", {s / 2, s / 2, s / 2, s / 2}, {0, 1, 0, 1}},
        {"30 Hz frames run two steps each", {2 * s, 2 * s}, {2, 2}},
        {"uneven frames keep the total", {0.010, 0.030, 0.005, 0.022}, {0, 2, 0, 2}},
        {"a stall runs the cap, then the game goes on as before", {1.0, s}, {5, 1}},
        {"a clock that went back runs nothing", {-0.5, s}, {0, 1}},
    };
    for (const Case& c : cases) {
        // A fresh object per case, since the unused part of a step carries over between calls:
        // 0.010 s gives 0 steps, then 0.030 s brings the sum to 0.040 s, which is 2 steps and
        // 0.0067 s left.
        engine::FixedSteps steps;
        std::vector<int> got;
        for (double frame : c.frames) got.push_back(steps.Advance(frame));
        EXPECT_EQ(got, c.steps) << c.what;
        EXPECT_GE(steps.Alpha(), 0.0) << c.what;
        EXPECT_LT(steps.Alpha(), 1.0) << c.what;
    }
}

TEST(FixedSteps, AlphaIsTheRestOfAStep) {
    engine::FixedSteps steps;
    // One whole step runs and half a step is left, which Alpha gives as a fraction.
    steps.Advance(1.5 / 60.0);
    EXPECT_NEAR(steps.Alpha(), 0.5, 1e-9);
}

TEST(FramePacing, CountsStepsPerFrameAndTheLongestGap) {
    using namespace std::chrono;
    engine::FramePacing pacing;
    const auto t0 = engine::FramePacing::Clock::time_point{};
    pacing.Displayed(t0, 1);
    pacing.Displayed(t0 + milliseconds(16), 1);
    pacing.Displayed(t0 + milliseconds(56), 2);
    pacing.Displayed(t0 + milliseconds(60), 0);
    pacing.Displayed(t0 + milliseconds(200), 7);
    EXPECT_EQ(pacing.frames(), 5);
    // The gaps are 16, 40, 4 and 140 ms; the first frame has none before it.
    EXPECT_NEAR(pacing.longestGapSeconds(), 0.140, 1e-9);
    EXPECT_EQ(pacing.FramesWithSteps(0), 1);
    EXPECT_EQ(pacing.FramesWithSteps(1), 2);
    EXPECT_EQ(pacing.FramesWithSteps(2), 1);
    EXPECT_EQ(pacing.FramesWithSteps(3), 1);  // three or more
    EXPECT_EQ(pacing.Summary(),
              "frame pacing: 5 frames in 0.2 s, longest gap 140.0 ms, steps per frame 0: 1, 1: 2, 2: 1, 3+: 1");
}

}  // namespace
