/*
 * Keeps a seat's poses in rising step order and blends the two around an asked step, while a clock
 * follows the host's steps from the snapshots heard. Sample's search and its division by the span
 * rest on the order Push keeps.
 */
#include "app/online/SeatRing.h"

#include <cmath>

namespace online {
namespace {

constexpr float kStepsPerSecond = 60;

// The heading between a and b the short way round.
float BlendTurns(float a, float b, float k) {
    float d = b - a;
    // From 0.9 to 0.1, d is -0.8; taking away its rounding, -1, leaves 0.2, so halfway is 1.0,
    // which the floor below wraps to 0.
    d -= std::round(d);
    const float t = a + d * k;
    return t - std::floor(t);
}

}  // namespace

void SeatRing::Push(std::uint32_t step, const SeatPose& pose) {
    if (count_ > 0 && step <= newest()) return;
    head_ = count_ == 0 ? 0 : (head_ + 1) % kStates;
    entries_[head_] = {step, pose};
    if (count_ < kStates) ++count_;
}

bool SeatRing::Sample(double step, SeatPose& out) const {
    if (count_ == 0) return false;
    if (step >= Back(0).step) {
        out = Back(0).pose;
        out.speed = 0;
        return true;
    }
    // Goes from newer to older: the first state not after `step` is the earlier of the pair.
    for (int i = 1; i < count_; ++i) {
        const Entry& before = Back(i);
        if (step < before.step) continue;
        const Entry& after = Back(i - 1);
        const float span = static_cast<float>(after.step - before.step);
        const float k = static_cast<float>((step - before.step) / span);
        out = before.pose;
        out.x = before.pose.x + (after.pose.x - before.pose.x) * k;
        out.z = before.pose.z + (after.pose.z - before.pose.z) * k;
        out.yawTurns = BlendTurns(before.pose.yawTurns, after.pose.yawTurns, k);
        // 0.1 units over a span of 2 steps is 0.1 * 60 / 2 = 3 units per second.
        out.speed = std::hypot(after.pose.x - before.pose.x, after.pose.z - before.pose.z) * kStepsPerSecond / span;
        return true;
    }
    out = Back(count_ - 1).pose;
    out.speed = 0;
    return true;
}

void HostStepClock::Heard(std::uint32_t snapshotStep) {
    const double heard = snapshotStep;
    if (!known_ || std::fabs(heard - estimate_) > kJumpSteps) {
        estimate_ = heard;
        known_ = true;
        return;
    }
    // At 100, hearing 110 moves the estimate to 101.
    estimate_ += (heard - estimate_) * kEase;
}

}  // namespace online
