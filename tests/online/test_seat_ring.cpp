// The others as a window client draws them: a little behind the host, blended between the
// snapshots, through gaps and late datagrams, and nowhere before the host has named them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/online/SeatRing.h"
#include "app/online/SnapshotView.h"

namespace {

using online::HostStepClock;
using online::SeatPose;
using online::SeatRing;

SeatPose At(float x, float z = 0, float yaw = 0, std::uint8_t flags = 0) {
    SeatPose p;
    p.x = x, p.z = z, p.yawTurns = yaw, p.flags = flags;
    return p;
}

struct Push {
    std::uint32_t step;
    float x;
};

struct RingCase {
    const char* name;
    std::vector<Push> pushes;
    double sampleAt;
    float x, speed;  // expected
};

class SeatRingCases : public ::testing::TestWithParam<RingCase> {};

TEST_P(SeatRingCases, SamplesWhereTheSnapshotsPutTheSeat) {
    const RingCase& c = GetParam();
    SeatRing ring;
    for (const Push& p : c.pushes) ring.Push(p.step, At(p.x));
    SeatPose pose;
    ASSERT_TRUE(ring.Sample(c.sampleAt, pose));
    EXPECT_NEAR(pose.x, c.x, 1e-4f);
    EXPECT_NEAR(pose.speed, c.speed, 1e-3f);
}

// Snapshots every other step; 0.1 units a step is 6 units a second.
INSTANTIATE_TEST_SUITE_P(
    Ring, SeatRingCases,
    ::testing::Values(
        RingCase{"between_two_snapshots", {{10, 0}, {12, 0.2f}, {14, 0.4f}}, 11, 0.1f, 6},
        RingCase{"on_a_snapshot", {{10, 0}, {12, 0.2f}, {14, 0.4f}}, 12, 0.2f, 6},
        RingCase{"a_lost_snapshot_blends_over_the_gap", {{10, 0}, {16, 0.6f}}, 13, 0.3f, 6},
        RingCase{"past_the_newest_holds_it_still", {{10, 0}, {12, 0.2f}}, 20, 0.2f, 0},
        RingCase{"before_the_oldest_shows_the_oldest", {{10, 0.5f}, {12, 0.7f}}, 3, 0.5f, 0},
        RingCase{"a_late_snapshot_changes_nothing", {{10, 0}, {14, 0.4f}, {12, 9.0f}}, 12, 0.2f, 6},
        RingCase{"a_repeated_step_changes_nothing", {{10, 0}, {12, 0.2f}, {12, 5.0f}}, 11, 0.1f, 6}),
    [](const ::testing::TestParamInfo<RingCase>& c) { return std::string(c.param.name); });

TEST(SeatRing, ASeatNeverSeenIsNotDrawn) {
    SeatRing ring;
    SeatPose pose;
    EXPECT_FALSE(ring.seen());
    EXPECT_FALSE(ring.Sample(100, pose));
}

TEST(SeatRing, KeepsOnlyItsLastSecondAndWrapsAround) {
    SeatRing ring;
    for (std::uint32_t s = 0; s < 3 * SeatRing::kStates; ++s) ring.Push(2 * s, At(static_cast<float>(s)));
    SeatPose pose;
    ASSERT_TRUE(ring.Sample(0, pose));  // long gone: the oldest kept
    EXPECT_FLOAT_EQ(pose.x, 2 * SeatRing::kStates);
    ASSERT_TRUE(ring.Sample(2.0 * (3 * SeatRing::kStates - 2) + 1, pose));
    EXPECT_NEAR(pose.x, 3 * SeatRing::kStates - 1.5f, 1e-4f);
}

TEST(SeatRing, TurnsTheShortWayRoundAndTakesTheEarlierFlags) {
    SeatRing ring;
    ring.Push(10, At(0, 0, 0.95f, 0));
    ring.Push(12, At(0, 0, 0.05f, online::kCaught));
    SeatPose pose;
    ASSERT_TRUE(ring.Sample(11, pose));
    EXPECT_NEAR(pose.yawTurns < 0.5f ? pose.yawTurns + 1 : pose.yawTurns, 1.0f, 1e-4f);
    EXPECT_EQ(pose.flags, 0);  // caught only from the step the host said so
    ASSERT_TRUE(ring.Sample(12, pose));
    EXPECT_EQ(pose.flags, online::kCaught);
}

TEST(HostStepClock, DrawsAHundredMillisecondsBehindTheNewestSnapshot) {
    HostStepClock clock;
    EXPECT_FALSE(clock.known());
    clock.Heard(100);
    EXPECT_DOUBLE_EQ(clock.DrawStep(), 100 - HostStepClock::kDelaySteps);
    clock.Step();
    clock.Step();
    EXPECT_DOUBLE_EQ(clock.DrawStep(), 102 - HostStepClock::kDelaySteps);
}

TEST(HostStepClock, EasesTowardsAJitteredSnapshotAndJumpsAfterALongSilence) {
    HostStepClock clock;
    clock.Heard(100);
    clock.Heard(104);  // two steps early: taken a tenth at a time
    EXPECT_NEAR(clock.DrawStep(), 100.4 - HostStepClock::kDelaySteps, 1e-9);
    clock.Heard(500);  // far off (a stall): the clock goes there at once
    EXPECT_DOUBLE_EQ(clock.DrawStep(), 500 - HostStepClock::kDelaySteps);
}

// What the host sends of a seat is merged into what it said before; a seat it never named
// is not drawn at all.
TEST(SnapshotView, MergesWhatChangedAndDrawsOnlyTheSeatsTheHostNamed) {
    online::SnapshotView view;
    online::CharacterState bo;
    bo.seat = 1;
    bo.fields = online::kHasPosition | online::kHasFlags;
    bo.x = 100;  // centimetres
    bo.flags = online::kKiller;
    view.Take({10, 0, 450, {bo}});
    bo.fields = online::kHasPosition;  // the flags unchanged, so not sent
    bo.x = 150;
    bo.flags = 0;
    view.Take({12, 0, 450, {bo}});
    EXPECT_FLOAT_EQ(view.Latest(1).x, 150);
    EXPECT_EQ(view.Latest(1).flags, online::kKiller);
    online::SeatPose pose;
    EXPECT_TRUE(view.Drawn(1, pose));
    EXPECT_FALSE(view.Drawn(2, pose));
    EXPECT_FALSE(view.Known(7));
}

// A character standing still is sent nothing: it must still stand where it was at the new
// step, or its next move would be blended from long ago.
TEST(SnapshotView, ASeatLeftOutOfASnapshotWalksOnlyOverTheLastGap) {
    online::SnapshotView view;
    online::CharacterState bo;
    bo.seat = 1;
    bo.fields = online::kHasPosition;
    bo.x = 100;
    const auto steps = [&](int n) {
        for (int i = 0; i < n; ++i) view.Step();
    };
    view.Take({10, 0, 450, {bo}});
    steps(30);
    view.Take({40, 0, 450, {}});  // Bo stood still
    steps(2);
    bo.x = 200;
    view.Take({42, 0, 450, {bo}});
    steps(5);  // drawn at step 47 - 6 = 41: halfway over the last gap
    online::SeatPose pose;
    ASSERT_TRUE(view.Drawn(1, pose));
    EXPECT_NEAR(pose.x, 1.5f, 1e-3f);
    EXPECT_NEAR(pose.speed, 30.0f, 1e-2f);  // a metre in two steps
}

}  // namespace
