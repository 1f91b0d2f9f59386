#pragma once
// The window client's local match, puppeted: every step it places the characters where the
// host's word puts them (the player's own where its prediction has it, the others where the
// snapshots drew them a little in the past) and stages what their flags say happened (the
// reveal, catches, rescues, escapes). The host's seat of this client is played by the local
// player's character, so the camera, the HUD and the result screens are the player's as in a
// single-player match; the host's own player seat takes that character's place in turn.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/online/Protocol.h"
#include "platform/core/Handle.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

class GameManager;
class HumanBase;

namespace online {

class SnapshotView;

class PuppetDriver {
public:
    static constexpr int kReportEverySteps = 60;  // the drawn places, once a second

    // Puppets the loaded `match`; `mySeat` is the host's seat of this client.
    void Attach(GameManager& match, int mySeat);
    // The match's own rules again (it stays where it stands).
    void Detach();
    GameManager* match() const { return match_.Get(); }
    bool attached() const { return attached_; }

    // The roster's name of a host seat, and whether a remote player holds it (for the reports).
    void SetSeatName(int seat, const std::string& name, bool remote);
    // The local character of a host seat; null without a match or past its characters.
    HumanBase* Character(int hostSeat) const;
    // The character the host's timeline names ("Bo", "Player (player)"); null for none.
    HumanBase* CharacterNamed(std::string_view name) const;

    // One step: the own character at `own` (when the prediction knows it), the others as
    // `view` draws them; then the flags of every seat. Once a second the places are reported.
    void Place(const SnapshotView& view, bool ownKnown, engine::Vector3 own);

private:
    void PlaceOwn(HumanBase& me, engine::Vector3 at);
    void ApplyFlags(int seat, HumanBase& who, std::uint8_t flags);
    void Report(int seat, float x, float z) const;

    engine::Handle<GameManager> match_;
    std::array<int, kMaxSeats> localIndex_{};
    std::array<std::uint8_t, kMaxSeats> applied_{};
    std::array<std::string, kMaxSeats> names_;
    std::array<bool, kMaxSeats> remote_{};
    engine::Vector3 lastOwn_;
    bool ownPlaced_ = false;
    int mySeat_ = -1;
    std::uint32_t steps_ = 0;
    bool attached_ = false;
};

}  // namespace online
