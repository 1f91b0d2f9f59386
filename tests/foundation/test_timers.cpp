/*
 * Drives the timers with hand-picked frame times, so results do not depend on real time passing.
 * The plain timer adds up steps within its duration and holds a finished flag until it is
 * restarted. The ping-pong timer and the two gesture timers each contain such a timer, and the
 * gestures also take a pressed state per frame and report its edges. State carries over from
 * update to update, so the order of the steps is part of what each test checks.
 */
#include <gtest/gtest.h>

#include <vector>

#include "foundation/timers/ITimerBase.h"
#include "foundation/timers/LongPressTimer.h"
#include "foundation/timers/ManyClickTimer.h"
#include "foundation/timers/MyTimer.h"
#include "foundation/timers/PingPongTimer.h"
#include "foundation/timers/SignedTimer.h"

namespace {

TEST(MyTimerTest, StepsAccumulateClampAndFinish) {
    const struct {
        const char* label;
        float duration;
        float start;
        // Steps are applied in order to one timer. Three steps of 0.4 add up to 1.2 and are held
        // at 1.0; once finished, even a step of -5 changes nothing. From 0.3, a step of -0.5 would
        // give -0.2 and is held at 0.
        std::vector<float> steps;
        float expectedTimer;
        bool expectedFinish;
    } cases[] = {
        {"overshoot stops at the duration", 1.0f, 0.0f, {0.4f, 0.4f, 0.4f}, 1.0f, true},
        {"finished timer ignores further updates", 1.0f, 0.0f, {0.4f, 0.4f, 0.4f, 0.4f, -5.0f}, 1.0f, true},
        {"reaching the duration exactly finishes", 1.0f, 0.0f, {0.5f, 0.5f}, 1.0f, true},
        {"short of the duration runs on", 1.0f, 0.0f, {0.5f, 0.25f}, 0.75f, false},
        {"negative step runs back to 0, not past it", 1.0f, 0.3f, {-0.5f}, 0.0f, false},
        {"negative step within the span", 1.0f, 0.6f, {-0.2f}, 0.4f, false},
        {"zero duration finishes at the first update", 0.0f, 0.0f, {0.0f}, 0.0f, true},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.label);
        MyTimer timer(testCase.duration);
        // Written directly, so a case can begin partway through the span without an update that
        // might finish the timer.
        timer.timer = testCase.start;
        for (float step : testCase.steps) timer.OnUpdate(step);
        EXPECT_FLOAT_EQ(timer.timer, testCase.expectedTimer);
        EXPECT_EQ(timer.IsFinish, testCase.expectedFinish);
    }
}

TEST(MyTimerTest, StartsAtZeroAndUnfinished) {
    const MyTimer timer(2.0f);
    EXPECT_FLOAT_EQ(timer.DurationTime, 2.0f);
    EXPECT_FLOAT_EQ(timer.timer, 0.0f);
    EXPECT_FALSE(timer.IsFinish);
}

// Finishing by hand raises the flag and leaves the time alone, so the completed ratio, which comes
// from the time, can still be 0 on a finished timer. Updates are ignored from then on: the halfway
// timer stays at 1.0 instead of reaching 1.5.
TEST(MyTimerTest, SetFinishKeepsTheAccumulatedTime) {
    MyTimer fresh(2.0f);
    fresh.SetFinish();
    EXPECT_TRUE(fresh.IsFinish);
    EXPECT_FLOAT_EQ(fresh.timer, 0.0f);
    EXPECT_FLOAT_EQ(fresh.GetRatioComplete(), 0.0f);

    MyTimer halfway(2.0f);
    halfway.OnUpdate(1.0f);
    halfway.SetFinish();
    halfway.OnUpdate(0.5f);
    EXPECT_FLOAT_EQ(halfway.timer, 1.0f);
}

TEST(MyTimerTest, CooldownIdiomAllowsTheFirstUseThenWaits) {
    MyTimer cooldown(1.0f);
    // Starting out finished makes the first use available without a wait. The restart after a use
    // clears both the flag and the time, and then 0.6 is too short while 1.2 is enough.
    cooldown.SetFinish();
    ASSERT_TRUE(cooldown.IsFinish);

    cooldown.ReStart();
    EXPECT_FALSE(cooldown.IsFinish);
    EXPECT_FLOAT_EQ(cooldown.timer, 0.0f);
    cooldown.OnUpdate(0.6f);
    EXPECT_FALSE(cooldown.IsFinish);
    cooldown.OnUpdate(0.6f);
    EXPECT_TRUE(cooldown.IsFinish);
}

TEST(MyTimerTest, RatiosFollowTheAccumulatedTime) {
    MyTimer timer(2.0f);
    timer.OnUpdate(0.5f);
    EXPECT_FLOAT_EQ(timer.GetRatioComplete(), 0.25f);
    EXPECT_FLOAT_EQ(timer.GetRatioRemaining(), 0.75f);
}

TEST(MyTimerTest, ShortenedDurationFinishesAtTheNextUpdate) {
    MyTimer timer(2.0f);
    timer.OnUpdate(1.5f);
    // The duration is compared at the next update, not when it is assigned. A step of 0 is enough
    // to notice that 1.5 is past the new end, and the time is pulled back to 1.0.
    timer.DurationTime = 1.0f;
    timer.OnUpdate(0.0f);
    EXPECT_TRUE(timer.IsFinish);
    EXPECT_FLOAT_EQ(timer.timer, 1.0f);
}

// An edge is the difference between a sample and the one before it. The very first pressed sample
// counts as a press, so the state before it is taken as released, and a held state gives neither
// edge.
TEST(SignedTimerTest, EachEdgeLastsOneSample) {
    const struct {
        bool state;
        bool down;
        bool up;
    } samples[] = {
        {true, true, false}, {true, false, false}, {false, false, true},
        {false, false, false}, {true, true, false}, {false, false, true},
    };
    SignedTimer edges;
    int index = 0;
    for (const auto& sample : samples) {
        SCOPED_TRACE(index++);
        edges.OnUpdate(sample.state);
        EXPECT_EQ(edges.IsPressDown, sample.down);
        EXPECT_EQ(edges.IsPressUp, sample.up);
        EXPECT_EQ(edges.lastSate, sample.state);
    }
}

TEST(PingPongTimerTest, RisesFallsAndRisesWithoutJumps) {
    PingPongTimer pingPong(2.0f);
    EXPECT_TRUE(pingPong.isMoveToEnd);
    // Four steps reach the end at 2.0 and four more return to 0. Each end shows up for one update
    // only, and the next step already moves the other way by the full 0.5.
    const float expected[] = {0.5f, 1.0f, 1.5f, 2.0f, 1.5f, 1.0f, 0.5f, 0.0f, 0.5f};
    int step = 0;
    for (float value : expected) {
        SCOPED_TRACE(step++);
        pingPong.OnUpdate(0.5f);
        EXPECT_FLOAT_EQ(pingPong.timer(), value);
    }
    EXPECT_TRUE(pingPong.isMoveToEnd);
}

TEST(PingPongTimerTest, DurationWritesThroughToItsTimer) {
    PingPongTimer pingPong(2.0f);
    pingPong.SetDurationTime(1.0f);
    EXPECT_FLOAT_EQ(pingPong.myTimer.DurationTime, 1.0f);
    pingPong.OnUpdate(1.0f);
    // The direction turns within the update that reaches the end, while the time still reads the
    // end value.
    EXPECT_FALSE(pingPong.isMoveToEnd);
    EXPECT_FLOAT_EQ(pingPong.timer(), 1.0f);
}

// One frame of a gesture: the frame time and the sampled state.
struct Frame {
    float dt;
    bool state;
};

// Takes the common base, so both gestures are driven through the same interface.
void Feed(ITimerBase& gesture, const std::vector<Frame>& frames) {
    for (const Frame& frame : frames) gesture.OnUpdate(frame.dt, frame.state);
}

TEST(LongPressTimerTest, InterruptedHoldsDoNotAddUp) {
    LongPressTimer press(1.0f);
    // The holds are 0.6 each and would pass 1.0 together, but the released frame between them sets
    // the time back to 0.
    Feed(press, {{0.3f, true}, {0.3f, true}, {0.1f, false}, {0.3f, true}, {0.3f, true}});
    EXPECT_FALSE(press.IsFinish);
    EXPECT_FALSE(press.IsPressDown());
}

TEST(LongPressTimerTest, UnbrokenHoldFinishesAndMarksItsEdges) {
    LongPressTimer press(1.0f);
    Feed(press, {{0.5f, true}});
    EXPECT_FALSE(press.IsFinish);

    // The hold reaches exactly 1.0 here. The press edge marks the moment the gesture finishes, not
    // the moment the button goes down, and it is gone on the next held frame.
    press.OnUpdate(0.5f, true);
    EXPECT_TRUE(press.IsFinish);
    EXPECT_TRUE(press.IsPressDown());

    press.OnUpdate(0.5f, true);
    EXPECT_TRUE(press.IsFinish);
    EXPECT_FALSE(press.IsPressDown());

    press.OnUpdate(0.1f, false);
    EXPECT_FALSE(press.IsFinish);
    EXPECT_TRUE(press.IsPressUp());
    EXPECT_FLOAT_EQ(press.mytimer.timer, 0.0f);
}

TEST(LongPressTimerTest, SetFinishHoldsUntilReleased) {
    LongPressTimer press(1.0f);
    press.SetFinish();
    EXPECT_TRUE(press.IsFinish);
    EXPECT_TRUE(press.mytimer.IsFinish);

    // While the button is held the finish stays, and the first released frame clears it just as
    // after a real hold.
    press.OnUpdate(0.1f, true);
    EXPECT_TRUE(press.IsFinish);
    press.OnUpdate(0.1f, false);
    EXPECT_FALSE(press.IsFinish);
}

TEST(ManyClickTimerTest, ClicksCloseTogetherFinish) {
    ManyClickTimer clicks(3, 0.5f);
    // Each pressed frame counts as a click, and released frames add to the gap. The two gaps total
    // 0.6, above the limit of 0.5, so the count survives only because a click starts the gap
    // again.
    Feed(clicks, {{0.0f, true}, {0.3f, false}, {0.0f, true}, {0.3f, false}});
    EXPECT_FALSE(clicks.IsFinish);
    EXPECT_EQ(clicks.counter, 2);

    clicks.OnUpdate(0.0f, true);
    EXPECT_TRUE(clicks.IsFinish);
    EXPECT_TRUE(clicks.IsPressDown());
    EXPECT_EQ(clicks.counter, 3);

    // A click after the finish neither raises the count above the target nor repeats the press
    // edge.
    clicks.OnUpdate(0.0f, true);
    EXPECT_EQ(clicks.counter, 3);
    EXPECT_FALSE(clicks.IsPressDown());
}

TEST(ManyClickTimerTest, GapOfTheDurationStartsTheCountOver) {
    ManyClickTimer clicks(3, 0.5f);
    // A gap equal to the duration is already too long. It drops both clicks, so the next one
    // counts as the first.
    Feed(clicks, {{0.0f, true}, {0.0f, true}, {0.5f, false}});
    EXPECT_EQ(clicks.counter, 0);

    clicks.OnUpdate(0.0f, true);
    EXPECT_FALSE(clicks.IsFinish);
    EXPECT_EQ(clicks.counter, 1);
}

TEST(ManyClickTimerTest, GapClearsAFinishedGestureAndItsEdgeLingersUntilTheNextClick) {
    ManyClickTimer clicks(2, 0.5f);
    Feed(clicks, {{0.0f, true}, {0.0f, true}});
    ASSERT_TRUE(clicks.IsFinish);

    clicks.OnUpdate(0.5f, false);
    EXPECT_FALSE(clicks.IsFinish);
    EXPECT_TRUE(clicks.IsPressUp());

    // No click counted yet: the frame is skipped and the release edge keeps its value.
    clicks.OnUpdate(0.1f, false);
    EXPECT_TRUE(clicks.IsPressUp());

    clicks.OnUpdate(0.0f, true);
    EXPECT_FALSE(clicks.IsPressUp());
}

TEST(ManyClickTimerTest, SetFinishCountsEveryClickAndOpensAFreshGap) {
    ManyClickTimer clicks(3, 0.5f);
    Feed(clicks, {{0.0f, true}, {0.4f, false}});
    clicks.SetFinish();
    EXPECT_TRUE(clicks.IsFinish);
    EXPECT_EQ(clicks.counter, 3);
    EXPECT_FLOAT_EQ(clicks.mytimer.timer, 0.0f);
    EXPECT_FALSE(clicks.mytimer.IsFinish);

    // The gap had reached 0.4 before the finish was forced. Had it not been cleared, this frame
    // would bring it to 0.8 and undo the finish.
    clicks.OnUpdate(0.4f, false);
    EXPECT_TRUE(clicks.IsFinish);
}

TEST(ManyClickTimerTest, ReStartForgetsTheClicks) {
    ManyClickTimer clicks(3, 0.5f);
    ITimerBase& gesture = clicks;
    Feed(gesture, {{0.0f, true}, {0.0f, true}, {0.0f, true}});
    // Called through the base. The count goes to 0 at once, with no need to wait for a gap to run
    // out.
    gesture.ReStart();
    EXPECT_FALSE(clicks.IsFinish);
    EXPECT_EQ(clicks.counter, 0);
}

TEST(ManyClickTimerTest, DurationWritesThroughToItsTimer) {
    ManyClickTimer clicks(2, 0.5f);
    clicks.SetDurationTime(1.0f);
    EXPECT_FLOAT_EQ(clicks.mytimer.DurationTime, 1.0f);
    EXPECT_FLOAT_EQ(clicks.DurationTime(), 1.0f);
}

}  // namespace
