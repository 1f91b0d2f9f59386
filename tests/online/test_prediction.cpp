// The host's per-seat input buffer and the client's prediction of its own character: the two
// halves of the same step numbering, tested without a network.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "app/online/OwnPrediction.h"
#include "app/online/SeatInputBuffer.h"
#include "app/online/Stick.h"

namespace {

using namespace online;

StepInput Stick(std::int8_t x, std::int8_t y) { return {x, y, 0}; }

Input Steps(std::uint32_t first, std::vector<StepInput> steps) { return {first, std::move(steps)}; }

// The steps the buffer plays, in order; -1 where it ran dry.
std::vector<int> Play(SeatInputBuffer& buffer, int hostSteps, std::vector<StepInput>* inputs = nullptr) {
    std::vector<int> played;
    for (int i = 0; i < hostSteps; ++i) {
        StepInput in;
        played.push_back(buffer.Next(in) ? static_cast<int>(buffer.lastApplied()) : -1);
        if (inputs) inputs->push_back(in);
    }
    return played;
}

TEST(SeatInputBuffer, PlaysEachClientStepOnceInOrderHoldingAFewBack) {
    SeatInputBuffer buffer;
    EXPECT_EQ(buffer.lastApplied(), 0u);
    StepInput none;
    EXPECT_FALSE(buffer.Next(none)) << "nothing arrived: the seat stands";
    buffer.Receive(Steps(7, {Stick(1, 0), Stick(2, 0), Stick(3, 0), Stick(4, 0)}));  // steps 7..10
    // The newest three are held; the older ones are already too old to wait for.
    std::vector<StepInput> inputs;
    EXPECT_EQ(Play(buffer, 4, &inputs), (std::vector<int>{8, 9, 10, -1}));
    EXPECT_EQ(inputs[0].x, 2);
    EXPECT_EQ(inputs[2].x, 4);
    EXPECT_EQ(buffer.lastApplied(), 10u) << "running dry acknowledges nothing new";
    buffer.Receive(Steps(9, {Stick(3, 0), Stick(4, 0), Stick(5, 0), Stick(6, 0)}));  // repeats 9, 10
    EXPECT_EQ(Play(buffer, 3), (std::vector<int>{11, 12, -1}));
}

TEST(SeatInputBuffer, ALostStepPlaysTheOneBeforeAndLateStepsAreNotPlayedTwice) {
    SeatInputBuffer buffer;
    buffer.Receive(Steps(1, {Stick(1, 0), Stick(2, 0), Stick(3, 0)}));
    buffer.Receive(Steps(5, {Stick(5, 0), Stick(6, 0)}));  // step 4 lost
    std::vector<StepInput> inputs;
    EXPECT_EQ(Play(buffer, 6, &inputs), (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(inputs[3].x, 3) << "the lost step repeats the step before it";
    buffer.Receive(Steps(3, {Stick(3, 0), Stick(9, 9)}));  // step 4 arrives after it was played
    EXPECT_EQ(Play(buffer, 1), (std::vector<int>{-1}));
}

TEST(SeatInputBuffer, AClientRunningAheadLosesItsOldestStepsNotItsNewest) {
    SeatInputBuffer buffer;
    buffer.Receive(Steps(1, {Stick(1, 0), Stick(2, 0), Stick(3, 0)}));
    for (std::uint32_t first = 4; first < 40; first += 4)
        buffer.Receive(Steps(first, {Stick(1, 0), Stick(1, 0), Stick(1, 0), Stick(1, 0)}));
    const std::vector<int> played = Play(buffer, 3);
    EXPECT_EQ(played.front(), static_cast<int>(39 - SeatInputBuffer::kDepth + 1));
    EXPECT_EQ(played.back(), 39);
}

// A floor of 10 x 10 units around the origin.
class BoxGround final : public WalkableGround {
public:
    engine::Vector3 Nearest(engine::Vector3 p) const override { return {std::clamp(p.x, -5.0f, 5.0f), 0, std::clamp(p.z, -5.0f, 5.0f)}; }
};

const StepInput kRight = StickTowards(0, 1);  // walks towards +z

TEST(OwnPrediction, WalksAtTheHostsSpeedAfterSpeedingUpAndStopsAtTheWall) {
    BoxGround ground;
    OwnPrediction p(&ground);
    p.SetSpeed(4);
    p.SetAcceleration(1e6f);  // at full speed from the first step
    EXPECT_LT(p.Reconcile({0, 0, 0}, 0), 0) << "the first word is no correction";
    for (std::uint32_t s = 1; s <= 60; ++s) p.Step(s, kRight);
    EXPECT_NEAR(p.position().z, 4.0f, 1e-3f) << "a second at 4 units a second";
    for (std::uint32_t s = 61; s <= 120; ++s) p.Step(s, kRight);
    EXPECT_NEAR(p.position().z, 5.0f, 1e-4f) << "the ground's edge holds it";
    OwnPrediction slow(&ground);
    slow.SetSpeed(4);
    slow.SetAcceleration(8);
    slow.Reconcile({0, 0, 0}, 0);
    for (std::uint32_t s = 1; s <= 30; ++s) slow.Step(s, kRight);
    EXPECT_NEAR(slow.position().z, 0.5f * 8 * 0.25f, 0.05f) << "half a second of speeding up covers a quarter of its speed";
}

TEST(OwnPrediction, TheHostsAgreementCorrectsNothingAndItsWordReplaysTheStepsAfterIt) {
    OwnPrediction p(nullptr);
    p.SetSpeed(3);
    p.SetAcceleration(1e6f);
    p.Reconcile({0, 0, 0}, 0);
    std::vector<engine::Vector3> predicted{{0, 0, 0}};
    for (std::uint32_t s = 1; s <= 20; ++s) {
        p.Step(s, s % 7 < 4 ? kRight : StickTowards(1, 0));
        predicted.push_back(p.position());
    }
    // The host played the same steps: its position after step 12 is what was predicted then.
    EXPECT_NEAR(p.Reconcile(predicted[12], 12), 0, 1e-5f);
    EXPECT_NEAR(p.position().x, predicted[20].x, 1e-5f);
    // The host saw the character 0.5 units off after step 15: the steps after it move on from there.
    const engine::Vector3 off = predicted[15] + engine::Vector3{0.5f, 0, 0};
    EXPECT_NEAR(p.Reconcile(off, 15), 0.5f, 1e-4f);
    EXPECT_NEAR(p.position().x, predicted[20].x + 0.5f, 1e-4f);
    EXPECT_NEAR(p.position().z, predicted[20].z, 1e-4f);
}

TEST(OwnPrediction, AnAcknowledgementTooOldOrFromTheFutureStartsAgainFromTheHost) {
    OwnPrediction p(nullptr);
    p.SetSpeed(3);
    p.Reconcile({0, 0, 0}, 0);
    for (std::uint32_t s = 1; s <= OwnPrediction::kHistory + 10; ++s) p.Step(s, kRight);
    for (const std::uint32_t ack : {5u, OwnPrediction::kHistory + 50}) {
        EXPECT_LT(p.Reconcile({1, 0, 1}, ack), 0) << ack;
        EXPECT_NEAR(p.position().x, 1, 1e-6f);
        EXPECT_NEAR(p.position().z, 1, 1e-6f);
    }
}

}  // namespace
