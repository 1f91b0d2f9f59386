// The host of online matches: one room, played at the fixed step against the clock, its
// remote seats steered by the input their players send, everything else decided here.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "app/HeadlessMatch.h"
#include "app/online/OnlineMatch.h"
#include "app/online/Rooms.h"
#include "app/online/MessageLink.h"
#include "app/online/SeatInputBuffer.h"
#include "app/online/Stick.h"
#include "match/ai/AIControl.h"
#include "match/characters/HumanBase.h"
#include "match/characters/PlayerControl.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchTimeline.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/navigation/NavAgent.h"
#include "platform/net/NetEndpoint.h"
#include "platform/net/RoomPipe.h"
#include "ui/matchmaking/UserName.h"

namespace {

using namespace online;
using Clock = std::chrono::steady_clock;

// Counted in match steps, not in time, so after a stall the snapshots slow down together with the
// match.
constexpr int kSnapshotEverySteps = 2;       // 30 snapshots a second
// Has to be a multiple of kSnapshotEverySteps, because it is tested just on steps that send a
// snapshot. With 2 and 30 a full one goes out at steps 30, 60 and 90; a value of 15 would still
// give one only every 30 steps.
constexpr int kFullSnapshotEverySteps = 30;  // every field twice a second, so a loss heals
// Longer than kInputSilence, so during play the input rule acts first. Before the match starts
// silence on input is not checked, and this wait is what finds a dead peer.
constexpr int kPeerTimeoutMs = 900;          // the transport's own wait for a silent client
// A client sends its input 30 times a second: this long without any (two dozen datagrams
// lost or a stalled client), and its seat goes to the AI, within a second of its last word.
constexpr auto kInputSilence = std::chrono::milliseconds(800);
// How long a connected peer may hold a place in pending_ without sending its Hello.
constexpr int kHelloWaitMs = 2000;
constexpr int kMaxCatchUpSteps = 6;          // after a stall the match runs late, not in a burst
constexpr int kExitCannotStart = 3;
// One sixtieth of a second, rounded to whole microseconds.
constexpr auto kStep = std::chrono::microseconds(16667);

// One player's hold on a character. The entry stays in Host::seats_ after the player leaves, with
// connected set to false, so code that deals with live players has to test that flag.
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

// A peer that is connected but has not greeted yet. It leaves the list by joining, by being
// refused, by disconnecting or by waiting too long.
struct PendingPeer {
    PeerId peer = 0;
    Clock::time_point since;
};

// The speed a steered character walks at by its input now, as the AI's outside steering
// moves it (the agent's top speed caps it); 0 while it cannot move.
float WalkSpeed(const HumanBase& h) {
    const auto* ai = dynamic_cast<const AIControl*>(&h);
    if (!ai || !ai->steeredFromOutside() || h.IsStop || h.IsDead || h.IsWin || GameManager::Speed < 0.01f) return 0;
    if (!h.agent || !h.agent->enabled()) return 0;
    // For example, a SideSpeed of 4 with a speedMul of 1.5 asks for 6, but an agent with a top
    // speed of 5 walks at 5, and 5 is what the client must predict with.
    return std::min(h.SideSpeed() * h.speedMul, h.agent->speed);
}

// Packs a character into the wire's whole numbers with every field marked present; SendSnapshots
// then decides which fields go out. Since it compares these rounded values, a movement too small
// for the wire does not count as a change.
CharacterState StateOf(const HumanBase& h, std::uint8_t seat) {
    CharacterState s;
    s.seat = seat;
    const engine::Vector3 p = h.Position();
    // Hundredths of a unit in 16 bits: 12.34 becomes 1234. The clamp comes before the cast, so a
    // position beyond 327.67 units stays at the edge instead of wrapping round to the opposite
    // side.
    s.x = static_cast<std::int16_t>(std::lround(std::clamp(p.x * 100.0f, -32767.0f, 32767.0f)));
    s.z = static_cast<std::int16_t>(std::lround(std::clamp(p.z * 100.0f, -32767.0f, 32767.0f)));
    const engine::Vector3 f = h.transform().forward();
    const float turn = std::atan2(f.x, f.z) / 6.2831853f;
    // A full turn is 65536 steps, with 0 facing along +z. Facing +x is a quarter turn, 16384;
    // facing -x gives -16384, which the mask turns into 49152, so negative angles wrap to the same
    // direction.
    s.yaw = static_cast<std::uint16_t>(static_cast<std::int32_t>(std::lround(turn * 65536.0f)) & 0xFFFF);
    s.flags = static_cast<std::uint8_t>((h.IsZombie() ? kKiller : 0) | (h.IsDead ? kCaught : 0) | (h.IsWin ? kEscaped : 0) |
                                        (h.gameObject().activeInHierarchy() ? kVisible : 0));
    s.speed = static_cast<std::uint16_t>(std::lround(std::clamp(WalkSpeed(h) * 100.0f, 0.0f, 65535.0f)));
    s.fields = kHasPosition | kHasYaw | kHasFlags | kHasSpeed;
    return s;
}

// One room from loading its level to its final report. Run's loop takes in network events, starts
// the match once, then plays the steps that are due until done_ is set. Seats can be taken only
// before the match starts; after that players can only leave.
class Host {
public:
    // A room of its own listening host, or (with `endpoint`) one room of a host whose parent
    // process holds the network.
    Host(const HostOptions& options, std::unique_ptr<engine::net::NetEndpoint> endpoint, int room)
        : options_(options), room_(room), world_(options.seed), match_(world_) {
        if (endpoint) link_ = std::make_unique<MessageLink>(std::move(endpoint));
    }

    // The level is loaded before the port is opened, so a level that fails to load ends the run
    // without any client having connected. The characters must also exist before the first Join,
    // which picks one of them.
    int Run() {
        std::string error;
        match_.SetAutoplay(true);  // the host's own character, nobody's on a headless host
        if (!match_.Load(options_.level, error)) return Fail(error);
        if (!link_) {
            auto endpoint = engine::net::Listen({options_.bind, options_.port}, kMaxSeats * 2, error);
            if (!endpoint) return Fail(error);
            link_ = std::make_unique<MessageLink>(std::move(endpoint));
            PrintListening(options_, link_->endpoint().LocalPort());
        }
        while (!done_) {
            Service();
            if (!playing_ && ShouldStart()) Start();
            if (playing_) StepsDue();
        }
        Finish();
        return 0;
    }

private:
    int Fail(const std::string& error) {
        std::fprintf(stderr, "nightchase: %s\n", error.c_str());
        return kExitCannotStart;
    }

    // ---- the network ----

    void Service() {
        NetEvent e;
        std::optional<Message> m;
        // Only this first poll may wait. During play its wait is tied to the next step's due time
        // so that the network does not delay the match; the polls after it pass 0 and drain what
        // has already arrived.
        bool any = link_->Poll(e, m, playing_ ? MillisecondsUntil(nextStep_, 10) : 10);
        while (any) {
            Handle(e, m);
            any = link_->Poll(e, m, 0);
        }
        // Silence is judged after the queue is drained, so a greeting or an input that was already
        // waiting still counts for its sender.
        DropSilentNewcomers();
        if (playing_) HandSilentSeatsToTheAi();
    }

    void HandSilentSeatsToTheAi() {
        const auto now = Clock::now();
        for (const RemoteSeat& s : seats_)
            if (s.connected && now - s.lastHeard > kInputSilence) {
                const PeerId peer = s.peer;
                // Left comes before Disconnect and clears connected. If a Disconnected event
                // follows for this peer, Left finds no live seat and returns, so the handover is
                // not announced twice.
                Left(peer);  // invalidates nothing: seats are never erased
                link_->endpoint().Disconnect(peer);
            }
    }

    void Handle(const NetEvent& e, const std::optional<Message>& message) {
        if (e.type == NetEventType::Connected) {
            link_->endpoint().SetPeerTimeout(e.peer, kPeerTimeoutMs);
            pending_.push_back({e.peer, Clock::now()});
            return;
        }
        if (e.type == NetEventType::Disconnected) return Left(e.peer);
        if (!message) return;
        if (const auto* hello = std::get_if<Hello>(&*message)) return Join(e.peer, *hello);
        if (const auto* input = std::get_if<Input>(&*message)) return TakeInput(e.peer, *input);
        ++link_->counts().malformed;  // nothing else is a client's to send
    }

    void Send(PeerId peer, const Message& m, Delivery delivery) { link_->Send(peer, m, delivery); }
    void SendAll(const Message& m) {
        for (const RemoteSeat& s : seats_)
            if (s.connected) Send(s.peer, m, Delivery::Reliable);
    }

    // The refusal is sent and flushed before the disconnect, so that the client can learn the
    // reason and does not just lose its connection. Callers take the peer out of pending_
    // themselves.
    void Refuse(PeerId peer, RefusalReason reason, const std::string& why) {
        Send(peer, Refused{reason, why}, Delivery::Reliable);
        link_->endpoint().Flush();
        link_->endpoint().Disconnect(peer);
        engine::log::Writef("host: refused %s: %s", link_->endpoint().PeerName(peer).c_str(), why.c_str());
    }

    void DropSilentNewcomers() {
        const auto now = Clock::now();
        // Refuse runs inside the predicate while erase_if is walking pending_, so neither it nor
        // anything it calls may change that list.
        std::erase_if(pending_, [&](const PendingPeer& p) {
            if (now - p.since < std::chrono::milliseconds(kHelloWaitMs)) return false;
            Refuse(p.peer, RefusalReason::BadHello, "no greeting");
            return true;
        });
    }

    // ---- seats ----

    void Join(PeerId peer, const Hello& hello) {
        const auto pending = std::find_if(pending_.begin(), pending_.end(), [&](const PendingPeer& p) { return p.peer == peer; });
        if (pending == pending_.end()) return void(++link_->counts().malformed);  // a second greeting
        pending_.erase(pending);
        if (hello.protocol != kProtocolVersion || hello.gameVersion != options_.gameVersion)
            return Refuse(peer, RefusalReason::VersionMismatch,
                          "this host plays version " + options_.gameVersion + " (protocol " + std::to_string(kProtocolVersion) +
                              "), the client is version " + hello.gameVersion + " (protocol " + std::to_string(hello.protocol) + ")");
        // A match at play and a room without a free seat both give -1 and so the same refusal.
        const int character = playing_ ? -1 : FreeSurvivorSeat();
        if (character < 0) return Refuse(peer, RefusalReason::RoomsFull, "every room is full or playing");
        RemoteSeat seat;
        seat.peer = peer;
        seat.name = UniqueName(CutUserName(hello.name), character);
        // A flag that is not exactly two bytes long is dropped, and the player joins without one.
        seat.flag = hello.flag.size() == 2 ? hello.flag : "";
        seat.character = character;
        seat.ai = dynamic_cast<AIControl*>(Characters()[static_cast<std::size_t>(character)]);
        seats_.push_back(seat);
        // Entries are never erased, so the size is 1 just once and the waiting time runs from the
        // very first join, even if that player has left since.
        if (seats_.size() == 1) firstJoin_ = Clock::now();
        Send(peer, Welcome{kProtocolVersion, options_.gameVersion, 0, static_cast<std::uint8_t>(character),
                           static_cast<std::uint16_t>(std::min(options_.level, 65535)), options_.seed},
             Delivery::Reliable);
        engine::log::Writef("host: %s joined as %s", link_->endpoint().PeerName(peer).c_str(), seat.name.c_str());
        SendAll(MakeRoster());
    }

    // The survivors' seats the AI holds, in the level's order; a team mate caught from the
    // start is nobody's seat.
    int FreeSurvivorSeat() const {
        const auto& all = Characters();
        // The index serves as the character's place in the match and as its seat number on the
        // wire, where a seat of kMaxSeats or more is rejected; hence the second bound.
        for (std::size_t i = 0; i < all.size() && i < static_cast<std::size_t>(kMaxSeats); ++i) {
            auto* ai = dynamic_cast<AIControl*>(all[i]);
            // The connected flag is not looked at, so the seat of a player who left before the
            // start still counts as taken.
            const bool taken = std::any_of(seats_.begin(), seats_.end(), [&](const RemoteSeat& s) { return s.character == int(i); });
            if (ai && ai->IsHuman() && !ai->IsDead && !taken) return static_cast<int>(i);
        }
        return -1;
    }

    // For character 2 an empty name becomes "Player3", and "Fox" becomes "Fox#3" if a character in
    // the match already bears that name.
    std::string UniqueName(std::string name, int character) const {
        if (name.empty()) name = "Player" + std::to_string(character + 1);
        for (HumanBase* h : Characters())
            if (h->gameObject().name == name) return name + "#" + std::to_string(character + 1);
        return name;
    }

    // Lists one entry per character, up to the number of seats the wire allows. A seat whose
    // player has left falls into the second branch and is announced as the AI's, which is how
    // clients learn of the handover.
    Roster MakeRoster() const {
        Roster r;
        const auto& all = Characters();
        for (std::size_t i = 0; i < all.size() && i < static_cast<std::size_t>(kMaxSeats); ++i) {
            const auto seat = std::find_if(seats_.begin(), seats_.end(), [&](const RemoteSeat& s) { return s.character == int(i); });
            if (seat != seats_.end() && seat->connected)
                r.seats.push_back({static_cast<std::uint8_t>(i), SeatKind::Remote, seat->name, seat->flag});
            else
                r.seats.push_back({static_cast<std::uint8_t>(i), SeatKind::Ai, all[i]->gameObject().name, ""});
        }
        return r;
    }

    void TakeInput(PeerId peer, const Input& input) {
        const auto seat = std::find_if(seats_.begin(), seats_.end(), [&](const RemoteSeat& s) { return s.peer == peer && s.connected; });
        if (seat == seats_.end()) return void(++link_->counts().malformed);
        // The number of the last step in the datagram: three steps from 100 on end at 102. A
        // decoded Input holds at least one step, so the subtraction does not wrap.
        const std::uint32_t newest = input.firstStep + static_cast<std::uint32_t>(input.steps.size() - 1);
        if (!seat->steps.Accept(newest)) return void(++link_->counts().outOfOrder);
        ++link_->counts().accepted;
        // Set only once the filter has accepted the input, so datagrams it turns away do not keep
        // a silent seat from going to the AI.
        seat->lastHeard = Clock::now();
        seat->inputs.Receive(input);
    }

    // Each remote seat plays its client's next step. The stick's reach is the character's own
    // speed: the host moves it, so no input can make it faster; presses, rescues and catches
    // are the match's own, in reach only.
    void PlayRemoteInput() {
        for (RemoteSeat& seat : seats_) {
            AIControl* ai = seat.ai.Get();
            if (!seat.connected || !ai) continue;
            StepInput in;
            // With no step to play the walk is set to zero and the character stands still, rather
            // than going on in its last direction.
            ai->outsideWalk = seat.inputs.Next(in) ? WalkOf(in) : engine::Vector3{};
        }
    }

    // Takes a peer out wherever it stands: waiting to greet, seated, or already gone, in which
    // case nothing happens. That makes it fit for both a disconnect event and the host's own
    // silence check. The character itself stays in the match and goes back to its AI.
    void Left(PeerId peer) {
        std::erase_if(pending_, [&](const PendingPeer& p) { return p.peer == peer; });
        const auto seat = std::find_if(seats_.begin(), seats_.end(), [&](const RemoteSeat& s) { return s.peer == peer && s.connected; });
        if (seat == seats_.end()) return;
        seat->connected = false;
        if (AIControl* ai = seat->ai.Get()) ai->SetSteeredFromOutside(false);
        SeatLine(seat->name + " left: the AI plays the seat");
        std::printf("host: %s left; the AI plays the seat\n", seat->name.c_str());
        std::fflush(stdout);
        SendAll(MakeRoster());
    }

    // ---- the match ----

    const std::vector<HumanBase*>& Characters() const {
        // Gives callers an empty list to refer to while there is no match, so they can loop over
        // the result without a test.
        static const std::vector<HumanBase*> none;
        GameManager* m = match_.match();
        return m ? m->humanBases : none;
    }

    // Asked on each pass of the loop until the match starts. With nobody seated the room waits
    // without limit unless startWithoutPlayers is set; otherwise a full room starts at once, and
    // with a waitSeconds of 10 a partly filled one starts ten seconds after the first join.
    bool ShouldStart() const {
        const int remote = static_cast<int>(seats_.size());
        if (remote == 0) return options_.startWithoutPlayers;
        if (FreeSurvivorSeat() < 0 || remote >= 4) return true;
        return Clock::now() - firstJoin_ >= std::chrono::duration<float>(options_.waitSeconds);
    }

    void Start() {
        for (RemoteSeat& s : seats_) {
            AIControl* ai = s.ai.Get();
            if (!s.connected || !ai) continue;
            // The silence clock starts afresh here; without this, a player who sent nothing while
            // the room was filling would lose the seat on the first check of the match.
            s.lastHeard = Clock::now();
            // Written before the rename below, because the line names the character whose seat is
            // being taken.
            SeatLine(s.name + " (remote, from " + link_->endpoint().PeerName(s.peer) + ") takes " + ai->gameObject().name + "'s seat");
            ai->gameObject().name = s.name;  // the timeline names the remote player
            ai->SetSteeredFromOutside(true);
        }
        match_.Tap();
        playing_ = true;
        // The first step is due at once; later due times are reckoned from this one.
        nextStep_ = Clock::now();
        engine::net::CloseRoom(link_->endpoint());  // a room at play takes nobody new
        std::printf("host: room %d: the match starts with %zu remote players\n", room_, seats_.size());
        std::fflush(stdout);
    }

    // Plays the steps whose time has come. After a 50 ms pause three are due and all three are
    // played. After a whole second only kMaxCatchUpSteps are played and the rest are dropped.
    void StepsDue() {
        int steps = 0;
        while (Clock::now() >= nextStep_ && steps < kMaxCatchUpSteps && !done_) {
            // Has to come before match_.Step, which moves the characters by the walk set here; the
            // other way round, each input would take effect one step late.
            PlayRemoteInput();
            match_.Step();
            ++step_;
            ++steps;
            // Adds to the due time instead of taking the current time, so small delays do not add
            // up and the average rate holds.
            nextStep_ += kStep;
            SendNewEvents();
            if (step_ % kSnapshotEverySteps == 0) SendSnapshots();
            if (match_.Over() || (options_.stopAfterSteps && step_ >= options_.stopAfterSteps)) done_ = true;
        }
        // Forgets the backlog. Otherwise each following pass would again find steps overdue and
        // rush through them.
        if (steps == kMaxCatchUpSteps) nextStep_ = Clock::now() + kStep;
    }

    // sentEvents_ marks how far the timeline has been sent, so each event goes out once, however
    // many a step adds. Finish calls this again to send whatever is still left before the result.
    void SendNewEvents() {
        MatchTimeline* t = match_.timeline();
        if (!t) return;
        char line[160];
        for (; sentEvents_ < t->events().size(); ++sentEvents_) {
            MatchTimeline::Format(t->events()[sentEvents_], line, sizeof line);
            SendAll(Event{step_, line});
        }
    }

    // Sends only the fields that changed since the previous snapshot, which may have been lost, as
    // delivery is unreliable. A client that missed one keeps an old value until that field changes
    // again or the next full snapshot comes.
    void SendSnapshots() {
        const bool full = step_ % kFullSnapshotEverySteps == 0;
        Snapshot s;
        s.step = step_;
        s.clockTenths = ClockTenths();
        const auto& all = Characters();
        for (std::size_t i = 0; i < all.size() && i < static_cast<std::size_t>(kMaxSeats); ++i) {
            CharacterState now = StateOf(*all[i], static_cast<std::uint8_t>(i));
            CharacterState& before = lastSent_[i];
            CharacterState sent = now;
            sent.fields = 0;
            if (full || now.x != before.x || now.z != before.z) sent.fields |= kHasPosition;
            if (full || now.yaw != before.yaw) sent.fields |= kHasYaw;
            if (full || now.flags != before.flags) sent.fields |= kHasFlags;
            if (full || now.speed != before.speed) sent.fields |= kHasSpeed;
            // Remembers the whole state, not just the fields sent, so the next comparison is
            // against the latest values.
            before = now;
            // A character with nothing new is left out of the snapshot altogether.
            if (sent.fields) s.characters.push_back(sent);
        }
        for (const RemoteSeat& seat : seats_) {
            if (!seat.connected) continue;
            // The one part that differs between players: it tells each client which of its own
            // steps the host has played, so that it can replay the later ones. The characters are
            // built once and shared.
            s.lastInputStep = seat.inputs.lastApplied();
            Send(seat.peer, s, Delivery::Unreliable);
        }
    }

    // The match clock's seconds left, in tenths (the whole clock before it starts).
    std::uint16_t ClockTenths() {
        // Searched for until it is found, then kept, so the world is not searched for every
        // snapshot.
        if (!reveal_) reveal_ = match_.world().FindObjectOfType<ZombieShowTimer>();
        const ZombieShowTimer* reveal = reveal_.Get();
        if (!reveal) return 0;
        const float left = reveal->GameTimer.DurationTime - reveal->GameTimer.timer;
        // With 83.46 seconds left this sends 835. A timer that has run past its duration gives 0,
        // not a huge unsigned number.
        return static_cast<std::uint16_t>(std::lround(std::clamp(left * 10.0f, 0.0f, 65535.0f)));
    }

    // Records a seat change that the match's own timeline does not hold: kept for the final report
    // and sent to the connected players at once. Text too long for the buffer is cut by snprintf.
    // Before the match starts the step sent with it is 0.
    void SeatLine(const std::string& text) {
        MatchTimeline* t = match_.timeline();
        char line[200];
        std::snprintf(line, sizeof line, "[%8.2f] seat: %s", t ? t->matchTime() : 0.0f, text.c_str());
        seatLines_.push_back(line);
        SendAll(Event{step_, line});
    }

    void Finish() {
        // isWin is told from the local character's side. If that is a survivor, a win is the
        // survivors' win; if it is the killer, the survivors have won when isWin is false.
        const bool survivorsWon = PlayerControl::Instance ? PlayerControl::Instance->IsHuman() == GameManager::isWin : !GameManager::isWin;
        // The remaining events go first, then the result, both reliably, so clients are sent the
        // last lines of the match before its outcome.
        SendNewEvents();
        SendAll(Result{step_, survivorsWon});
        link_->endpoint().Flush();
        PrintReport(survivorsWon);
        // Give the result a moment to reach every client before the socket closes.
        const auto until = Clock::now() + std::chrono::milliseconds(300);
        // Polls the endpoint directly and ignores the events: the match is over, and polling here
        // just keeps the connection served.
        NetEvent e;
        while (Clock::now() < until) link_->endpoint().Poll(e, 10);
    }

    // The room's whole account in one write, so that rooms ending together do not mix lines.
    void PrintReport(bool survivorsWon) const {
        std::string report;
        if (options_.rooms > 1) report += "room " + std::to_string(room_) + ":\n";
        // Seat lines are printed ahead of the timeline, so the two are not merged by time.
        for (const std::string& l : seatLines_) report += l + "\n";
        char line[200];
        if (const MatchTimeline* t = match_.timeline())
            for (const MatchEvent& e : t->events()) {
                MatchTimeline::Format(e, line, sizeof line);
                report += std::string(line) + "\n";
            }
        std::snprintf(line, sizeof line, "online result: %s after %u steps\n", survivorsWon ? "the survivors win" : "the killer wins", step_);
        report += line;
        const engine::net::NetStats stats = link_->endpoint().Stats();
        std::snprintf(line, sizeof line, "host: datagrams %s; sent %llu bytes, received %llu bytes\n",
                      link_->counts().Describe().c_str(), static_cast<unsigned long long>(stats.bytesSent),
                      static_cast<unsigned long long>(stats.bytesReceived));
        report += line;
        std::fwrite(report.data(), 1, report.size(), stdout);
        std::fflush(stdout);
    }

    HostOptions options_;
    int room_ = 0;
    // Must stay declared before match_, which is constructed from it: members are built in the
    // order of their declaration, not in that of the initialiser list.
    engine::World world_;
    HeadlessMatch match_;
    std::unique_ptr<MessageLink> link_;
    std::vector<RemoteSeat> seats_;
    std::vector<PendingPeer> pending_;
    std::vector<std::string> seatLines_;
    // What the latest snapshot said of each character, by character index. One copy serves all
    // clients, since they are sent the same character data.
    CharacterState lastSent_[kMaxSeats]{};
    engine::Handle<ZombieShowTimer> reveal_;
    Clock::time_point firstJoin_, nextStep_;
    std::uint32_t step_ = 0;
    std::size_t sentEvents_ = 0;
    bool playing_ = false, done_ = false;
};

}  // namespace

// The port is passed separately because options.port may be 0, while this is the one really in
// use. The flush lets a program reading the output through a pipe see the line at once.
void PrintListening(const HostOptions& options, std::uint16_t port) {
    std::printf("host: listening on %s:%u for level %d (seed %u), %d room%s, version %s\n", options.bind.c_str(), port,
                options.level, options.seed, options.rooms, options.rooms == 1 ? "" : "s", options.gameVersion.c_str());
    std::fflush(stdout);
}

// With a null endpoint the room opens its own port and announces it; with one given, it uses that
// and prints no listening line.
int PlayRoom(const HostOptions& options, std::unique_ptr<engine::net::NetEndpoint> endpoint, int room) {
    // The world must outlive the match that serves it: the host owns both, in that order.
    auto host = std::make_unique<Host>(options, std::move(endpoint), room);
    return host->Run();
}

// A single room that is not to be served again runs right here in this process; every other case
// goes to RunRooms.
int RunOnlineHost(const HostOptions& options) {
    if (options.rooms == 1 && !options.serve) return PlayRoom(options, nullptr, 0);
    return RunRooms(options);
}
