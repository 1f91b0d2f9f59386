#pragma once
// A client's picture of every seat from the host's snapshots: each snapshot carries only what
// changed, so its fields are merged into the seat's last known state, and every seat known so
// far gets a state at the snapshot's step (a character standing still is sent nothing, yet it
// stood there then). The others are drawn from these rings a little in the past.
#include <array>
#include <cstdint>

#include "app/online/Protocol.h"
#include "app/online/SeatRing.h"

namespace online {

class SnapshotView {
public:
    // An accepted snapshot (the StepFilter has dropped the late ones).
    void Take(const Snapshot& snapshot) {
        clock_.Heard(snapshot.step);
        for (const CharacterState& c : snapshot.characters) {
            if (c.seat >= kMaxSeats) continue;
            Merge(latest_[c.seat], c);
            known_[c.seat] = true;
        }
        for (int seat = 0; seat < kMaxSeats; ++seat)
            if (known_[seat]) rings_[seat].Push(snapshot.step, PoseOf(latest_[seat]));
    }
    // One client step has passed.
    void Step() { clock_.Step(); }

    bool Known(int seat) const { return seat >= 0 && seat < kMaxSeats && known_[seat]; }
    // The seat as the host last told it (for the client's own seat: no delay).
    const CharacterState& Latest(int seat) const { return latest_[seat]; }
    // The seat as it is drawn now, the delay behind; false while it was never seen.
    bool Drawn(int seat, SeatPose& out) const { return Known(seat) && rings_[seat].Sample(clock_.DrawStep(), out); }

    static SeatPose PoseOf(const CharacterState& s) {
        SeatPose p;
        p.x = s.x / 100.0f;
        p.z = s.z / 100.0f;
        p.yawTurns = s.yaw / 65536.0f;
        p.flags = s.flags;
        return p;
    }

private:
    static void Merge(CharacterState& into, const CharacterState& c) {
        if (c.fields & kHasPosition) into.x = c.x, into.z = c.z;
        if (c.fields & kHasYaw) into.yaw = c.yaw;
        if (c.fields & kHasFlags) into.flags = c.flags;
        if (c.fields & kHasSpeed) into.speed = c.speed;
        into.seat = c.seat;
        into.fields |= c.fields;
    }

    std::array<CharacterState, kMaxSeats> latest_{};
    std::array<bool, kMaxSeats> known_{};
    std::array<SeatRing, kMaxSeats> rings_{};
    HostStepClock clock_;
};

}  // namespace online
