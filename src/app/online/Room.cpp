// A room of an online match: its remote seats steered by the input their players send,
// everything else decided by the match it serves.
#include "app/online/Room.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "app/online/Stick.h"
#include "match/ai/AIControl.h"
#include "match/characters/HumanBase.h"
#include "match/characters/PlayerControl.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchTimeline.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavAgent.h"
#include "platform/net/RoomPipe.h"
#include "ui/matchmaking/UserName.h"

namespace online {
namespace {

constexpr int kSnapshotEverySteps = 2;       // 30 snapshots a second
// Keep this a multiple of kSnapshotEverySteps: SendSnapshots tests it only on the steps it is
// called for, so 15 would give a full snapshot every 30 steps, not every 15.
constexpr int kFullSnapshotEverySteps = 30;  // every field twice a second, so a loss heals
constexpr int kPeerTimeoutMs = 900;          // the transport's own wait for a silent client
// A client sends its input 30 times a second: this long without any (two dozen datagrams
// lost or a stalled client), and its seat goes to the AI, within a second of its last word.
constexpr auto kInputSilence = std::chrono::milliseconds(800);
// How long a connected peer may stay without a Hello before DropSilentNewcomers refuses it.
constexpr auto kHelloWait = std::chrono::milliseconds(2000);
constexpr int kRemoteSeats = 4;  // every survivor's seat but the player's

// The speed a steered character walks at by its input now, as the AI's outside steering
// moves it (the agent's top speed caps it); 0 while it cannot move.
float WalkSpeed(const HumanBase& h) {
    const auto* ai = dynamic_cast<const AIControl*>(&h);
    if (!ai || !ai->steeredFromOutside() || h.IsStop || h.IsDead || h.IsWin || GameManager::Speed < 0.01f) return 0;
    if (!h.agent || !h.agent->enabled()) return 0;
    return std::min(h.SideSpeed() * h.speedMul, h.agent->speed);
}

CharacterState StateOf(const HumanBase& h, std::uint8_t seat) {
    CharacterState s;
    s.seat = seat;
    const engine::Vector3 p = h.Position();
    // Metres become centimetres, so 12.34 is sent as 1234. The clamp comes before the cast because
    // a place beyond 327.67 would not fit 16 bits and would wrap to the other side of the map.
    s.x = static_cast<std::int16_t>(std::lround(std::clamp(p.x * 100.0f, -32767.0f, 32767.0f)));
    s.z = static_cast<std::int16_t>(std::lround(std::clamp(p.z * 100.0f, -32767.0f, 32767.0f)));
    const engine::Vector3 f = h.transform().forward();
    const float turn = std::atan2(f.x, f.z) / 6.2831853f;
    // atan2 gives -0.5 to 0.5 of a turn, and the mask wraps the negative half into 0..65535:
    // facing -x is -0.25, or -16384, which is sent as 49152.
    s.yaw = static_cast<std::uint16_t>(static_cast<std::int32_t>(std::lround(turn * 65536.0f)) & 0xFFFF);
    s.flags = static_cast<std::uint8_t>((h.IsZombie() ? kKiller : 0) | (h.IsDead ? kCaught : 0) | (h.IsWin ? kEscaped : 0) |
                                        (h.gameObject().activeInHierarchy() ? kVisible : 0));
    s.speed = static_cast<std::uint16_t>(std::lround(std::clamp(WalkSpeed(h) * 100.0f, 0.0f, 65535.0f)));
    s.fields = kHasPosition | kHasYaw | kHasFlags | kHasSpeed;
    return s;
}

// The characters a roster lists: one per seat.
std::size_t SeatCount(const std::vector<HumanBase*>& all) { return std::min(all.size(), static_cast<std::size_t>(kMaxSeats)); }

}  // namespace

Room::Room(const HostOptions& options, int id, RoomMatch& match, std::unique_ptr<MessageLink> link)
    : options_(options), id_(id), match_(match), link_(std::move(link)) {
    snapshot_.characters.reserve(kMaxSeats);
}

// Counts by the connected mark, since a seat stays in seats_ after its player has gone.
int Room::remotePlayers() const {
    return static_cast<int>(std::count_if(seats_.begin(), seats_.end(), [](const RemoteSeat& s) { return s.connected; }));
}

// ---- the network ----

void Room::Service(int waitMs) {
    NetEvent e;
    std::optional<Message> m;
    // Only the first poll may wait; the later ones pass 0 and empty the queue. The two time limits
    // are checked after that, so a greeting or an input already in the queue counts before anybody
    // is dropped.
    bool any = link_->Poll(e, m, waitMs);
    while (any) {
        Handle(e, m);
        any = link_->Poll(e, m, 0);
    }
    DropSilentNewcomers();
    if (playing()) HandSilentSeatsToTheAi();
}

void Room::HandSilentSeatsToTheAi() {
    const auto now = Clock::now();
    for (const RemoteSeat& s : seats_)
        if (s.connected && now - s.lastHeard > kInputSilence) {
            const PeerId peer = s.peer;
            // Left clears the connected mark before the peer is cut off, so a Disconnected event
            // that follows for the same peer finds no connected seat and does nothing.
            Left(peer);  // invalidates nothing: seats are never erased
            link_->endpoint().Disconnect(peer);
        }
}

void Room::Handle(const NetEvent& e, const std::optional<Message>& message) {
    if (e.type == NetEventType::Connected) {
        link_->endpoint().SetPeerTimeout(e.peer, kPeerTimeoutMs);
        // A connection holds no seat yet: it waits here until its Hello reaches Join, it goes
        // away, or its time runs out.
        pending_.push_back({e.peer, Clock::now()});
        return;
    }
    if (e.type == NetEventType::Disconnected) return Left(e.peer);
    if (!message) return;
    if (const auto* hello = std::get_if<Hello>(&*message)) return Join(e.peer, *hello);
    if (const auto* input = std::get_if<Input>(&*message)) return TakeInput(e.peer, *input);
    ++link_->counts().malformed;  // nothing else is a client's to send
}

void Room::SendAll(const Message& m) {
    for (const RemoteSeat& s : seats_)
        if (s.connected) Send(s.peer, m, Delivery::Reliable);
}

void Room::Refuse(PeerId peer, RefusalReason reason, const std::string& why) {
    Send(peer, Refused{reason, why}, Delivery::Reliable);
    // The refusal is flushed before the disconnect, so that the client can learn the reason and
    // not just lose the connection.
    link_->endpoint().Flush();
    link_->endpoint().Disconnect(peer);
    engine::log::Writef("host: refused %s: %s", link_->endpoint().PeerName(peer).c_str(), why.c_str());
}

void Room::DropSilentNewcomers() {
    const auto now = Clock::now();
    std::erase_if(pending_, [&](const PendingPeer& p) {
        if (now - p.since < kHelloWait) return false;
        // Refuse runs while erase_if walks pending_, so it must not change that list itself;
        // returning true is what removes the entry.
        Refuse(p.peer, RefusalReason::BadHello, "no greeting");
        return true;
    });
}

// ---- seats ----

void Room::Join(PeerId peer, const Hello& hello) {
    const auto pending = std::find_if(pending_.begin(), pending_.end(), [&](const PendingPeer& p) { return p.peer == peer; });
    if (pending == pending_.end()) return void(++link_->counts().malformed);  // a second greeting
    // Removed before the checks below, so a peer refused here is not refused a second time by
    // DropSilentNewcomers.
    pending_.erase(pending);
    if (hello.protocol != kProtocolVersion || hello.gameVersion != options_.gameVersion)
        return Refuse(peer, RefusalReason::VersionMismatch,
                      "this host plays version " + options_.gameVersion + " (protocol " + std::to_string(kProtocolVersion) +
                          "), the client is version " + hello.gameVersion + " (protocol " + std::to_string(hello.protocol) + ")");
    // Both a room past waiting and a room with no seat left end up as -1, and so share one
    // refusal.
    const int character = waiting() ? FreeSurvivorSeat() : -1;
    if (character < 0) return Refuse(peer, RefusalReason::RoomsFull, "every room is full or playing");
    RemoteSeat seat;
    seat.peer = peer;
    seat.name = UniqueName(CutUserName(hello.name), character);
    seat.flag = hello.flag.size() == 2 ? hello.flag : "";
    seat.character = character;
    seat.ai = dynamic_cast<AIControl*>(Characters()[static_cast<std::size_t>(character)]);
    seats_.push_back(seat);
    // Starts the wait that ShouldStart measures. Later joiners do not move it, so a slow trickle
    // of players cannot put off the start.
    if (seats_.size() == 1) firstJoin_ = Clock::now();
    // The Welcome goes out before the roster, so the client knows its own seat when the list of
    // seats arrives. The level is capped at 65535 to fit its 16-bit field.
    Send(peer, Welcome{kProtocolVersion, options_.gameVersion, 0, static_cast<std::uint8_t>(character),
                       static_cast<std::uint16_t>(std::min(options_.level, 65535)), options_.seed},
         Delivery::Reliable);
    engine::log::Writef("host: %s joined as %s", link_->endpoint().PeerName(peer).c_str(), seat.name.c_str());
    RosterChanged();
}

// The survivors' seats the AI holds, in the level's order; a team mate caught from the
// start is nobody's seat, and the player's character is never a remote seat.
int Room::FreeSurvivorSeat() const {
    const auto& all = Characters();
    for (std::size_t i = 0; i < SeatCount(all); ++i) {
        auto* ai = dynamic_cast<AIControl*>(all[i]);
        const bool taken = std::any_of(seats_.begin(), seats_.end(), [&](const RemoteSeat& s) { return s.character == int(i); });
        if (ai && ai->IsHuman() && !ai->IsDead && !taken) return static_cast<int>(i);
    }
    return -1;
}

// The seat of the host's own player (the player's character), or -1 when nobody plays it.
int Room::HostSeat() const {
    if (!match_.Host()) return -1;
    const auto& all = Characters();
    for (std::size_t i = 0; i < SeatCount(all); ++i)
        if (dynamic_cast<PlayerControl*>(all[i])) return static_cast<int>(i);
    return -1;
}

std::string Room::UniqueName(std::string name, int character) const {
    // Seats count from 0 and names from 1: an empty name for character 2 becomes "Player3", and a
    // "Bo" that is already taken becomes "Bo#3".
    if (name.empty()) name = "Player" + std::to_string(character + 1);
    const std::optional<HostsPlayer> host = match_.Host();
    bool taken = host && host->name == name;
    for (HumanBase* h : Characters()) taken = taken || h->gameObject().name == name;
    return taken ? name + "#" + std::to_string(character + 1) : name;
}

Roster Room::MakeRoster() const {
    Roster r;
    const auto& all = Characters();
    const int hostSeat = HostSeat();
    for (std::size_t i = 0; i < SeatCount(all); ++i) {
        // The order of the cases matters: a connected remote player comes first, then the host's
        // own player, and the rest are the AI's. A seat whose player has left is still found here,
        // but without its connected mark it falls through to the AI.
        const auto seat = std::find_if(seats_.begin(), seats_.end(), [&](const RemoteSeat& s) { return s.character == int(i); });
        const auto index = static_cast<std::uint8_t>(i);
        if (seat != seats_.end() && seat->connected)
            r.seats.push_back({index, SeatKind::Remote, seat->name, seat->flag});
        else if (int(i) == hostSeat)
            r.seats.push_back({index, SeatKind::HostPlayer, match_.Host()->name, match_.Host()->flag});
        else
            r.seats.push_back({index, SeatKind::Ai, all[i]->gameObject().name, ""});
    }
    return r;
}

void Room::RosterChanged() {
    const Roster roster = MakeRoster();
    SendAll(roster);
    if (onRoster) onRoster(roster);
}

void Room::TakeInput(PeerId peer, const Input& input) {
    const auto seat = std::find_if(seats_.begin(), seats_.end(), [&](const RemoteSeat& s) { return s.peer == peer && s.connected; });
    if (seat == seats_.end()) return void(++link_->counts().malformed);
    // Three steps from firstStep 100 give 102. This relies on at least one step being present, as
    // the Input message demands; size() - 1 would wrap on an empty list.
    const std::uint32_t newest = input.firstStep + static_cast<std::uint32_t>(input.steps.size() - 1);
    if (!seat->steps.Accept(newest)) return void(++link_->counts().outOfOrder);
    ++link_->counts().accepted;
    // Reached only by input newer than all before it, so repeats and late datagrams do not keep a
    // silent seat alive.
    seat->lastHeard = Clock::now();
    seat->inputs.Receive(input);
}

// Each remote seat plays its client's next step. The stick's reach is the character's own
// speed: the host moves it, so no input can make it faster; presses, rescues and catches
// are the match's own, in reach only.
void Room::PlayRemoteInput() {
    for (RemoteSeat& seat : seats_) {
        AIControl* ai = seat.ai.Get();
        if (!seat.connected || !ai) continue;
        StepInput in;
        // With no step to play, the walk is set to zero, so the character stands still instead of
        // going on in its last direction.
        ai->outsideWalk = seat.inputs.Next(in) ? WalkOf(in) : engine::Vector3{};
    }
}

void Room::Left(PeerId peer) {
    std::erase_if(pending_, [&](const PendingPeer& p) { return p.peer == peer; });
    const auto seat = std::find_if(seats_.begin(), seats_.end(), [&](const RemoteSeat& s) { return s.peer == peer && s.connected; });
    if (seat == seats_.end()) return;
    // The entry is marked, not erased, because HandSilentSeatsToTheAi calls this while walking
    // seats_. Marking it first also keeps the seat line and the roster below from being sent to
    // the peer that left.
    seat->connected = false;
    if (over()) return;  // a client that goes after the result leaves nothing to take over
    if (AIControl* ai = seat->ai.Get()) ai->SetSteeredFromOutside(false);
    SeatLine(seat->name + " left: the AI plays the seat");
    std::printf("host: %s left; the AI plays the seat\n", seat->name.c_str());
    std::fflush(stdout);
    RosterChanged();
}

// Once the room is over, a match that goes on (a window's, after a revive) is the AI's.
void Room::HandSeatsBack() {
    for (RemoteSeat& s : seats_)
        if (AIControl* ai = s.ai.Get()) ai->SetSteeredFromOutside(false);
}

// ---- the match ----

bool Room::ShouldStart() const {
    const int remote = static_cast<int>(seats_.size());
    // With nobody joined the wait plays no part: the option alone decides.
    if (remote == 0) return options_.startWithoutPlayers;
    // Waiting longer could bring nobody else in, so the match starts at once; otherwise it starts
    // waitSeconds after the first join.
    if (FreeSurvivorSeat() < 0 || remote >= kRemoteSeats) return true;
    return Clock::now() - firstJoin_ >= std::chrono::duration<float>(options_.waitSeconds);
}

void Room::Start() {
    if (const int seat = HostSeat(); seat >= 0)
        SeatLine(match_.Host()->name + " (the host's player) holds " + Characters()[static_cast<std::size_t>(seat)]->gameObject().name +
                 "'s seat");
    for (RemoteSeat& s : seats_) {
        AIControl* ai = s.ai.Get();
        if (!s.connected || !ai) continue;
        // The silence clock starts here, as Join does not set it. Without this, the first Service
        // of the match would find the seat silent for far longer than kInputSilence and hand it to
        // the AI.
        s.lastHeard = Clock::now();
        // Written before the rename below, so the line still gives the character's own name as the
        // seat being taken.
        SeatLine(s.name + " (remote, from " + link_->endpoint().PeerName(s.peer) + ") takes " + ai->gameObject().name + "'s seat");
        ai->gameObject().name = s.name;  // the timeline names the remote player
        ai->SetSteeredFromOutside(true);
    }
    // Names and steering are set by now, so the match begins with the remote players already in
    // their seats.
    match_.Begin();
    state_ = State::Playing;
    engine::net::CloseRoom(link_->endpoint());  // a room at play takes nobody new
    std::printf("host: room %d: the match starts with %zu remote players\n", id_, seats_.size());
    std::fflush(stdout);
}

void Room::BeforeStep() {
    if (playing()) PlayRemoteInput();
}

void Room::AfterStep() {
    if (!playing()) return;
    ++step_;
    // Events go out on the step they happen, ahead of that step's snapshot and before the room may
    // turn to Over below.
    SendNewEvents();
    if (step_ % kSnapshotEverySteps == 0) SendSnapshots();
    const MatchTimeline* t = match_.Timeline();
    const bool shown = t && t->Count(MatchEventKind::ResultShown) > 0;
    // A stopAfterSteps of 0 means no limit. This only marks the room as over; the result is sent
    // by Finish.
    if (shown || (options_.stopAfterSteps && step_ >= options_.stopAfterSteps)) state_ = State::Over;
}

void Room::SendNewEvents() {
    MatchTimeline* t = match_.Timeline();
    if (!t) return;
    char line[160];
    // sentEvents_ keeps its place between calls, so a line is sent once. That holds as long as the
    // timeline only appends.
    for (; sentEvents_ < t->events().size(); ++sentEvents_) {
        MatchTimeline::Format(t->events()[sentEvents_], line, sizeof line);
        SendAll(Event{step_, line});
    }
}

void Room::SendSnapshots() {
    const bool full = step_ % kFullSnapshotEverySteps == 0;
    Snapshot& s = snapshot_;
    s.step = step_;
    s.characters.clear();
    const auto& all = Characters();
    s.clockTenths = all.empty() ? 0 : ClockTenths(all.front()->world());
    for (std::size_t i = 0; i < SeatCount(all); ++i) {
        CharacterState now = StateOf(*all[i], static_cast<std::uint8_t>(i));
        CharacterState& before = lastSent_[i];
        // A copy with all its values filled in; the bits in fields alone tell which of them count.
        CharacterState sent = now;
        sent.fields = 0;
        if (full || now.x != before.x || now.z != before.z) sent.fields |= kHasPosition;
        if (full || now.yaw != before.yaw) sent.fields |= kHasYaw;
        if (full || now.flags != before.flags) sent.fields |= kHasFlags;
        if (full || now.speed != before.speed) sent.fields |= kHasSpeed;
        // The next comparison is with this step's state, whether or not a client received it. A
        // change lost on the way is therefore not repeated by the next snapshot; the full one, at
        // most 30 steps later, restores it.
        before = now;
        // A character with no change is left out, but the snapshot is sent even when the list is
        // empty, as it still carries the step, the clock and the acknowledged input.
        if (sent.fields) s.characters.push_back(sent);
    }
    for (const RemoteSeat& seat : seats_) {
        if (!seat.connected) continue;
        // One snapshot serves all clients; only this field differs, so it must be set anew before
        // each send.
        s.lastInputStep = seat.inputs.lastApplied();
        Send(seat.peer, s, Delivery::Unreliable);
    }
}

// The match clock's seconds left, in tenths (the whole clock before it starts).
std::uint16_t Room::ClockTenths(engine::World& world) {
    // The search result is kept, and the search is repeated only while there is no timer to hold.
    // Until one is found the clock reads 0.
    if (!reveal_) reveal_ = world.FindObjectOfType<ZombieShowTimer>();
    const ZombieShowTimer* reveal = reveal_.Get();
    if (!reveal) return 0;
    // With a duration of 180 and 12.5 seconds gone, 167.5 are left, sent as 1675.
    const float left = reveal->GameTimer.DurationTime - reveal->GameTimer.timer;
    return static_cast<std::uint16_t>(std::lround(std::clamp(left * 10.0f, 0.0f, 65535.0f)));
}

void Room::SeatLine(const std::string& text) {
    MatchTimeline* t = match_.Timeline();
    char line[200];
    // A long text is cut to 199 bytes, which stays within kMaxText when the line is sent. The line
    // is also kept for the final report.
    std::snprintf(line, sizeof line, "[%8.2f] seat: %s", t ? t->matchTime() : 0.0f, text.c_str());
    seatLines_.push_back(line);
    SendAll(Event{step_, line});
    if (onSeatLine) onSeatLine(line);
}

void Room::Finish(bool timeline) {
    // isWin is told from the local player's side. A human player who won, or a killer who lost,
    // both mean the survivors won: false == false is true. Without a player's character, isWin is
    // taken as the killer's win.
    const bool survivorsWon = PlayerControl::Instance ? PlayerControl::Instance->IsHuman() == GameManager::isWin : !GameManager::isWin;
    // The last events go out before the result, so a client has the whole timeline when it learns
    // who won.
    SendNewEvents();
    SendAll(Result{step_, survivorsWon});
    link_->endpoint().Flush();
    const std::string report = Report(survivorsWon, timeline);
    // The room's whole account in one write, so that rooms ending together do not mix lines.
    std::fwrite(report.data(), 1, report.size(), stdout);
    std::fflush(stdout);
    state_ = State::Over;
    HandSeatsBack();
}

void Room::Abandon(const std::string& why) {
    // Clears the marks directly and not through Left, so no seat lines or rosters are sent while
    // the room is being given up.
    for (RemoteSeat& s : seats_)
        if (s.connected) link_->endpoint().Disconnect(s.peer), s.connected = false;
    for (const PendingPeer& p : pending_) link_->endpoint().Disconnect(p.peer);
    pending_.clear();
    link_->endpoint().Flush();
    std::printf("host: room %d: %s; its players are let go\n", id_, why.c_str());
    std::fflush(stdout);
    state_ = State::Over;
    HandSeatsBack();
}

void Room::Linger(std::chrono::milliseconds time) {
    const auto until = Clock::now() + time;
    // Polls the endpoint itself, not through Service: the transport keeps running for what was
    // sent last, while incoming events are dropped and no seat changes hands.
    NetEvent e;
    while (Clock::now() < until) link_->endpoint().Poll(e, 10);
}

std::string Room::Report(bool survivorsWon, bool timeline) const {
    std::string report;
    char line[200];
    if (timeline) {
        // The heading appears only when several rooms share the output. The result and the
        // datagram counts below are reported even without the timeline.
        if (options_.rooms > 1) report += "room " + std::to_string(id_) + ":\n";
        for (const std::string& l : seatLines_) report += l + "\n";
        if (const MatchTimeline* t = match_.Timeline())
            for (const MatchEvent& e : t->events()) {
                MatchTimeline::Format(e, line, sizeof line);
                report += std::string(line) + "\n";
            }
    }
    std::snprintf(line, sizeof line, "online result: %s after %u steps\n", survivorsWon ? "the survivors win" : "the killer wins", step_);
    report += line;
    const engine::net::NetStats stats = link_->endpoint().Stats();
    std::snprintf(line, sizeof line, "host: datagrams %s; sent %llu bytes, received %llu bytes\n", link_->counts().Describe().c_str(),
                  static_cast<unsigned long long>(stats.bytesSent), static_cast<unsigned long long>(stats.bytesReceived));
    report += line;
    return report;
}

}  // namespace online
