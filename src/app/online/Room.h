#pragma once
// One room of an online match: the remote players' seats, their input checked and played one
// step at a time, the snapshots, timeline lines and result they are sent. A room serves a
// match it does not own (RoomMatch): the headless host's, or the one a window plays, whose
// own player holds a seat too. Its owner drives it: the network (Service), the start, and
// each fixed step of the match between BeforeStep and AfterStep.
//
//   Room room(options, 0, match, std::move(link));
//   while (!room.over()) {
//       room.Service(waitMs);
//       if (room.waiting() && room.ShouldStart()) room.Start();
//       if (room.playing()) { room.BeforeStep(); /* the match's step */ room.AfterStep(); }
//   }
//   room.Finish(true);
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/online/MessageLink.h"
#include "app/online/OnlineMatch.h"
#include "app/online/SeatInputBuffer.h"
#include "platform/core/Handle.h"

class AIControl;
class HumanBase;
class MatchTimeline;
class ZombieShowTimer;
namespace engine {
class World;
}

namespace online {

// The host's own player, as the other players see it.
struct HostsPlayer {
    std::string name, flag;
};

// The match a room serves, as the room needs it.
class RoomMatch {
public:
    virtual ~RoomMatch() = default;
    // The characters in the level's order; empty before the level is there.
    virtual const std::vector<HumanBase*>& Characters() const = 0;
    virtual MatchTimeline* Timeline() const = 0;
    // The first tap: the match runs from the next step.
    virtual void Begin() = 0;
    // Who plays the player's character: the window's player; nobody's on a headless host.
    virtual std::optional<HostsPlayer> Host() const { return std::nullopt; }
};

class Room {
public:
    using Clock = std::chrono::steady_clock;

    // `link` listens for this room alone, or is its share of a host holding many rooms.
    Room(const HostOptions& options, int id, RoomMatch& match, std::unique_ptr<MessageLink> link);

    // Told of every roster the players are sent, and of every seat line (joins at the start,
    // leaves), as the timeline shows them.
    std::function<void(const Roster&)> onRoster;
    std::function<void(const std::string&)> onSeatLine;

    // Everything that arrived, waiting at most `waitMs` for the first; seats silent too long
    // go to the AI. Call only once the match's characters are there.
    void Service(int waitMs);

    bool waiting() const { return state_ == State::Waiting; }
    bool playing() const { return state_ == State::Playing; }
    // The match's result was shown (or the steps asked for have run), or the room was let go.
    bool over() const { return state_ == State::Over; }
    int remotePlayers() const;

    // The seats are full, or the wait after the first join is up.
    bool ShouldStart() const;
    // The remote players take their characters and the match begins.
    void Start();
    // Around each step of the match: the remote seats' input, then what the step changed.
    void BeforeStep();
    void AfterStep();
    // Sends the result and prints the room's account: with `timeline` the match's whole
    // timeline as a headless match prints it, else only the result and the traffic. The
    // remote seats go back to the AI.
    void Finish(bool timeline);
    // Before the match ends: every player is let go (they hear the host went away), `why`
    // printed.
    void Abandon(const std::string& why);
    // Keeps the network going for `time`, so that the last reliable messages arrive.
    void Linger(std::chrono::milliseconds time);

    Roster MakeRoster() const;
    MessageLink& link() { return *link_; }

private:
    enum class State { Waiting, Playing, Over };

    struct RemoteSeat {
        PeerId peer = 0;
        std::string name, flag;
        int character = -1;  // index into the match's characters
        engine::Handle<AIControl> ai;
        SeatInputBuffer inputs;  // played one client step per host step
        StepFilter steps;
        Clock::time_point lastHeard;
        bool connected = true;
    };
    struct PendingPeer {
        PeerId peer = 0;
        Clock::time_point since;
    };

    void HandSilentSeatsToTheAi();
    void Handle(const NetEvent& e, const std::optional<Message>& message);
    void Send(PeerId peer, const Message& m, Delivery delivery) { link_->Send(peer, m, delivery); }
    void SendAll(const Message& m);
    void Refuse(PeerId peer, RefusalReason reason, const std::string& why);
    void DropSilentNewcomers();
    void Join(PeerId peer, const Hello& hello);
    int FreeSurvivorSeat() const;
    int HostSeat() const;
    std::string UniqueName(std::string name, int character) const;
    void RosterChanged();
    void TakeInput(PeerId peer, const Input& input);
    void PlayRemoteInput();
    void Left(PeerId peer);
    void HandSeatsBack();
    const std::vector<HumanBase*>& Characters() const { return match_.Characters(); }
    void SendNewEvents();
    void SendSnapshots();
    std::uint16_t ClockTenths(engine::World& world);
    void SeatLine(const std::string& text);
    std::string Report(bool survivorsWon, bool timeline) const;

    HostOptions options_;
    int id_ = 0;
    RoomMatch& match_;
    std::unique_ptr<MessageLink> link_;
    std::vector<RemoteSeat> seats_;
    std::vector<PendingPeer> pending_;
    std::vector<std::string> seatLines_;
    CharacterState lastSent_[kMaxSeats]{};
    Snapshot snapshot_;  // sized once, filled again for each snapshot
    engine::Handle<ZombieShowTimer> reveal_;  // the match clock, found once
    Clock::time_point firstJoin_;
    std::uint32_t step_ = 0;
    std::size_t sentEvents_ = 0;
    State state_ = State::Waiting;
};

}  // namespace online
