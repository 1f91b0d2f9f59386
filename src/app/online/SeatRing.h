#pragma once
// The other characters of an online match as the host's snapshots placed them, drawn a little
// in the past: each seat keeps its last states in a ring sized once, and a draw blends the two
// states around the asked host step, so 20 to 30 snapshots a second look like steady walking.
// A step past the newest state holds the newest (nothing is guessed ahead); a step before the
// oldest kept shows the oldest. Nothing here allocates.
#include <array>
#include <cstdint>

namespace online {

struct SeatPose {
    float x = 0, z = 0;      // on the ground, units
    float yawTurns = 0;      // heading as a share of a turn, as the snapshots carry it
    std::uint8_t flags = 0;  // kKiller, kCaught, ... of the earlier state of the two blended
    float speed = 0;         // units per second it is seen to walk between the two states
};

class SeatRing {
public:
    static constexpr int kStates = 32;  // a second of snapshots at 30 a second

    // The seat's state after host step `step`; a step not newer than the newest is ignored
    // (a late datagram).
    void Push(std::uint32_t step, const SeatPose& pose);
    // The pose at host step `step` (between steps too); false while the seat was never seen.
    bool Sample(double step, SeatPose& out) const;
    bool seen() const { return count_ > 0; }
    std::uint32_t newest() const { return entries_[head_].step; }

private:
    struct Entry {
        std::uint32_t step = 0;
        SeatPose pose;
    };
    // The i-th newest state (0: the newest), i < count_.
    const Entry& Back(int i) const { return entries_[(head_ - i + kStates) % kStates]; }

    std::array<Entry, kStates> entries_{};
    int head_ = 0, count_ = 0;
};

// The host step the client draws the others at: the newest snapshot's step carried on by the
// client's own steps, eased towards each new snapshot so that jitter does not shake it, less
// the drawing delay.
class HostStepClock {
public:
    static constexpr double kDelaySteps = 6;   // 100 ms at 60 steps a second
    static constexpr double kEase = 0.1;       // the share of a snapshot's surprise taken at once
    static constexpr double kJumpSteps = 30;   // further off than this, the clock jumps there

    void Heard(std::uint32_t snapshotStep);
    void Step() { if (known_) estimate_ += 1; }
    bool known() const { return known_; }
    double DrawStep() const { return estimate_ - kDelaySteps; }

private:
    double estimate_ = 0;
    bool known_ = false;
};

}  // namespace online
