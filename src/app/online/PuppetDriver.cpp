/*
 * Turns host seats and snapshot poses into calls on the local match's characters. Attach builds
 * the seat-to-character table and puts the match into puppet mode; before that, and after Detach,
 * Place does nothing. Place goes through the seats, finds each local character by that table,
 * moves it and hands its flags to ApplyFlags, which remembers the last ones so that a change is
 * staged once. This client's own seat takes its position from the caller instead of the view.
 */
#include "app/online/PuppetDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/online/SnapshotView.h"
#include "match/characters/HumanBase.h"
#include "match/characters/PlayerControl.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchPuppet.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"

namespace online {
namespace {

constexpr float kTurnShare = 0.5f;      // of the way to the walking direction, each step
constexpr float kStepsPerSecond = 60;
// Compared with a squared length, so the limit is a move of 0.0001 units in one step.
constexpr float kStillSquared = 1e-8f;  // moved less than this: facing kept

// A yaw of 0 looks along +z; 0.25 of a turn gives sin 1 and cos 0, so it looks along +x, matching
// the atan2(x, z) the room sends.
engine::Quaternion FacingOf(float yawTurns) {
    const float angle = yawTurns * 6.2831853f;
    return engine::Quaternion::LookRotation({std::sin(angle), 0, std::cos(angle)});
}

}  // namespace

void PuppetDriver::Attach(GameManager& match, int mySeat) {
    match_ = &match;
    mySeat_ = mySeat;
    applied_.fill(0);
    ownPlaced_ = false;
    steps_ = 0;
    // The player's own character stands for this client's seat, and the seat it has at the
    // host (the host's own player) takes this client's character in exchange.
    const auto& all = match.humanBases;
    int player = -1;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == PlayerControl::Instance) player = static_cast<int>(i);
    // Starts as seat = index, then two entries are swapped: with mySeat 2 and the player's
    // character at 0 the table reads 2, 1, 0, 3, 4.
    for (int seat = 0; seat < kMaxSeats; ++seat) localIndex_[seat] = seat;
    if (player >= 0 && player < kMaxSeats && mySeat >= 0 && mySeat < kMaxSeats) {
        localIndex_[mySeat] = player;
        localIndex_[player] = mySeat;
    }
    match_puppet::Begin(match);
    attached_ = true;
    engine::log::Writef("online: seat %d is the player's own character (local %d)", mySeat, player);
}

void PuppetDriver::Detach() {
    if (!attached_) return;
    match_puppet::End();
    attached_ = false;
}

void PuppetDriver::SetSeatName(int seat, const std::string& name, bool remote) {
    if (seat < 0 || seat >= kMaxSeats) return;
    names_[seat] = name;
    remote_[seat] = remote;
}

HumanBase* PuppetDriver::Character(int hostSeat) const {
    GameManager* m = match_.Get();
    if (!m || hostSeat < 0 || hostSeat >= kMaxSeats) return nullptr;
    const auto index = static_cast<std::size_t>(localIndex_[hostSeat]);
    return index < m->humanBases.size() ? m->humanBases[index] : nullptr;
}

HumanBase* PuppetDriver::CharacterNamed(std::string_view name) const {
    constexpr std::string_view kPlayerMark = " (player)";  // the host's own player
    if (name.ends_with(kPlayerMark)) name.remove_suffix(kPlayerMark.size());
    for (int seat = 0; seat < kMaxSeats; ++seat)
        if (!names_[seat].empty() && names_[seat] == name) return Character(seat);
    return nullptr;
}

void PuppetDriver::Place(const SnapshotView& view, bool ownKnown, engine::Vector3 own) {
    if (!attached_ || !match_) return;
    const bool report = ++steps_ % kReportEverySteps == 0;
    for (int seat = 0; seat < kMaxSeats; ++seat) {
        HumanBase* who = Character(seat);
        if (!who || !view.Known(seat)) continue;
        if (seat == mySeat_) {
            if (ownKnown) PlaceOwn(*who, own);
            ApplyFlags(seat, *who, view.Latest(seat).flags);
            continue;
        }
        SeatPose pose;
        if (!view.Drawn(seat, pose)) continue;
        match_puppet::Place(*who, {pose.x, 0, pose.z}, FacingOf(pose.yawTurns), pose.speed);
        ApplyFlags(seat, *who, pose.flags);
        if (report) Report(seat, pose.x, pose.z);
    }
}

// Faces the way the prediction walks it, as the player's steering turns it.
void PuppetDriver::PlaceOwn(HumanBase& me, engine::Vector3 at) {
    // The first placement after Attach has no earlier one to compare with, so it counts as no
    // movement: the facing is kept and the speed is 0.
    const engine::Vector3 moved = ownPlaced_ ? at - lastOwn_ : engine::Vector3{};
    const engine::Vector3 flat{moved.x, 0, moved.z};
    engine::Quaternion facing = me.transform().rotation();
    if (flat.SqrMagnitude() > kStillSquared)
        facing = engine::Quaternion::Slerp(facing, engine::Quaternion::LookRotation(flat), kTurnShare);
    match_puppet::Place(me, at, facing, flat.Magnitude() * kStepsPerSecond);
    lastOwn_ = at;
    ownPlaced_ = true;
}

void PuppetDriver::ApplyFlags(int seat, HumanBase& who, std::uint8_t flags) {
    // The XOR leaves the bits that differ from those last staged. Caught is passed on both ways,
    // since a rescue clears it; the reveal and the escape are staged only when their bit rises.
    const std::uint8_t changed = flags ^ applied_[seat];
    if (!changed) return;
    applied_[seat] = flags;
    if ((changed & kKiller) && (flags & kKiller)) match_puppet::Reveal(who);
    if (changed & kCaught) match_puppet::SetCaught(who, flags & kCaught);
    if ((changed & kEscaped) && (flags & kEscaped)) match_puppet::SetEscaped(who);
}

void PuppetDriver::Report(int seat, float x, float z) const {
    std::printf("online: seat %d %s (%s) drawn at %.2f %.2f\n", seat, names_[seat].c_str(), remote_[seat] ? "remote" : "ai", x, z);
    std::fflush(stdout);
}

}  // namespace online
