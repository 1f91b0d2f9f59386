// A headless client of an online match: joins, plays its seat as a simple bot through the
// same stick a player would move, predicts its own character between snapshots, prints what
// the host says happened, the result and how far the host's word moved its prediction.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <random>

#include "app/HeadlessMatch.h"
#include "app/online/Corrections.h"
#include "app/online/InputSender.h"
#include "app/online/LevelGround.h"
#include "app/online/MessageLink.h"
#include "app/online/OnlineMatch.h"
#include "app/online/OwnPrediction.h"
#include "app/online/Stick.h"
#include "platform/core/World.h"
#include "platform/net/NetEndpoint.h"

namespace {

using namespace online;
using Clock = std::chrono::steady_clock;

constexpr engine::net::PeerId kHost = 1;  // a client's one peer
constexpr int kExitWon = 0, kExitLost = 1, kExitCannotJoin = 3;
// A sixtieth of a second in whole microseconds; InputSender's 30 datagrams a second follow from
// this pace and must change with it.
constexpr auto kStep = std::chrono::microseconds(16667);
constexpr auto kConnectWait = std::chrono::seconds(5);

// One seat as the snapshots last showed it. A snapshot may leave fields out, and those keep their
// earlier value here.
struct Seen {
    bool known = false;
    float x = 0, z = 0;
    std::uint8_t flags = 0;
};

// The bot: a survivor runs from the killer when it is near and wanders otherwise; the killer
// runs at the nearest survivor still in play. Only what the snapshots show is used.
class Bot {
public:
    explicit Bot(unsigned seed) : random_(seed) {}

    // Finds the nearest opponent still in play and turns the difference in position into a stick
    // direction. Until a snapshot has shown the own seat there is nothing to measure from, so the
    // input stays at its default.
    StepInput Decide(int me, const Seen (&all)[kMaxSeats]) {
        const Seen& self = all[me];
        if (!self.known) return {};
        const bool killer = self.flags & kKiller;
        float tx = 0, tz = 0, best = 1e9f;
        for (int i = 0; i < kMaxSeats; ++i) {
            const Seen& o = all[i];
            if (i == me || !o.known || (o.flags & (kCaught | kEscaped))) continue;
            if (killer == bool(o.flags & kKiller)) continue;
            const float d = std::hypot(o.x - self.x, o.z - self.z);
            if (d < best) best = d, tx = o.x, tz = o.z;
        }
        // A best of 1e9 means no opponent was found. The killer chases at any distance, while a
        // survivor flees only below 6: from (0, 0) with the killer at (3, 4) the distance is 5 and
        // the stick points along (-3, -4).
        if (killer && best < 1e9f) return StickTowards(tx - self.x, tz - self.z);
        if (!killer && best < 6.0f) return StickTowards(self.x - tx, self.z - tz);
        // A heading is kept for 40 to 120 wandering steps, about 0.7 to 2 seconds. The counter
        // starts at 0, so the first wandering step draws a heading, and it stands still while the
        // bot chases or flees.
        if (--wanderSteps_ <= 0) {
            wanderSteps_ = std::uniform_int_distribution<int>(40, 120)(random_);
            angle_ = std::uniform_real_distribution<float>(0, 6.2831853f)(random_);
        }
        return StickTowards(std::cos(angle_), std::sin(angle_));
    }

private:
    std::mt19937 random_;
    int wanderSteps_ = 0;
    float angle_ = 0;
};

// The joined level, loaded here as well for its walkable ground: the prediction walks on the
// surface the host's characters walk on, so a wall stops it where it stops them. It never
// plays; the host alone decides the match.
class LocalLevel {
public:
    ~LocalLevel() {
        match_.reset();  // before the world it lives in
        world_.reset();
    }

    // The world comes first because the match is built on it. This runs at most once per client,
    // as a second Welcome is rejected; replacing the world under a living match would break the
    // order the destructor keeps.
    bool Load(int level, std::uint32_t seed, std::string& error) {
        world_ = std::make_unique<engine::World>(seed);
        match_ = std::make_unique<HeadlessMatch>(*world_);
        if (!match_->Load(level, error)) return false;
        // Set only after a successful load. Otherwise the ground keeps its null navigation and
        // stops nothing.
        ground_.SetNavigation(&match_->navigation());
        return true;
    }

    LevelGround& ground() { return ground_; }
    float Acceleration(bool killer) const { return LevelGround::Acceleration(match_ ? match_->match() : nullptr, killer); }

private:
    std::unique_ptr<engine::World> world_;
    std::unique_ptr<HeadlessMatch> match_;
    LevelGround ground_;
};

// Runs on one thread: Service takes in messages, the On overloads change the state, and StepsDue
// plays the steps that have come due. The loop ends through result_ or failed_, which nothing
// resets.
class Client {
public:
    // The bot's seed comes from the name, so clients with the same name draw the same sequence of
    // headings.
    explicit Client(const ClientOptions& options) : options_(options), bot_(std::hash<std::string>{}(options.name)) {}

    int Run() {
        std::string error;
        auto endpoint = engine::net::Connect({options_.host, options_.port}, error);
        if (!endpoint) return Fail(error);
        link_ = std::make_unique<MessageLink>(std::move(endpoint));
        if (!AwaitConnection()) return Fail("cannot reach the host at " + options_.host + ":" + std::to_string(options_.port));
        Send(Hello{kProtocolVersion, options_.gameVersion, options_.name, options_.flag}, Delivery::Reliable);
        nextStep_ = Clock::now();
        while (!result_ && !failed_) {
            Service();
            if (welcomed_) StepsDue();
        }
        if (failed_) return kExitCannotJoin;
        // The side is read from the last flags seen for the own seat; without a valid seat the
        // client counts as a survivor. A killer with survivorsWon false has won and exits with 0.
        const bool mySideWon = (mySeat_ >= 0 && (seen_[mySeat_].flags & kKiller)) ? !result_->survivorsWon : result_->survivorsWon;
        std::printf("online result: %s after %u steps\n", result_->survivorsWon ? "the survivors win" : "the killer wins", result_->step);
        std::printf("client: correction after reconciliation: %s\n", corrections_.Describe().c_str());
        const engine::net::NetStats stats = link_->endpoint().Stats();
        std::printf("client: datagrams %s; sent %llu bytes, received %llu bytes\n", link_->counts().Describe().c_str(),
                    static_cast<unsigned long long>(stats.bytesSent), static_cast<unsigned long long>(stats.bytesReceived));
        std::fflush(stdout);
        link_->endpoint().Disconnect(kHost);
        link_->endpoint().Flush();
        return mySideWon ? kExitWon : kExitLost;
    }

private:
    int Fail(const std::string& why) {
        std::fprintf(stderr, "nightchase: %s\n", why.c_str());
        return kExitCannotJoin;
    }

    // The first event decides: anything but Connected counts as a failure at once, and silence
    // fails after kConnectWait.
    bool AwaitConnection() {
        const auto until = Clock::now() + kConnectWait;
        NetEvent e;
        while (Clock::now() < until)
            if (link_->endpoint().Poll(e, 20)) return e.type == NetEventType::Connected;
        return false;
    }

    void Send(const Message& m, Delivery delivery) { link_->Send(kHost, m, delivery); }

    void Service() {
        NetEvent e;
        std::optional<Message> m;
        // Only this first poll waits, until the next step is due but 10 ms at most; the loop then
        // drains what has already arrived. It stops at a result or failure, leaving later messages
        // unread.
        bool any = link_->Poll(e, m, MillisecondsUntil(nextStep_, 10));
        while (any && !failed_ && !result_) {
            Handle(e, m);
            any = link_->Poll(e, m, 0);
        }
    }

    void Handle(const NetEvent& e, const std::optional<Message>& message) {
        if (e.type == NetEventType::Disconnected) {
            std::fprintf(stderr, "nightchase: the host went away\n");
            failed_ = true;
            return;
        }
        // Empty for an event without a datagram and for a refused datagram, which MessageLink has
        // already counted.
        if (!message) return;
        // Picks the On overload for the type held. Each type in Message needs one, even those a
        // host has no reason to send, or this does not compile.
        std::visit([this](const auto& m) { On(m); }, *message);
    }

    void On(const Welcome& w) {
        if (welcomed_) return void(++link_->counts().malformed);
        welcomed_ = true;
        // A seat out of range becomes -1: the client stays joined and keeps sending default input,
        // but reconciles nothing.
        mySeat_ = w.seat < kMaxSeats ? w.seat : -1;
        std::printf("client: joined room %u as seat %u: level %u, seed %u\n", w.room, w.seat, w.level, w.seed);
        std::fflush(stdout);
        std::string error;
        if (level_.Load(w.level, w.seed, error)) prediction_.SetGround(&level_.ground());
        else std::fprintf(stderr, "nightchase: the level's ground is unknown here, the prediction walks through walls: %s\n", error.c_str());
    }
    void On(const Refused& r) {
        std::fprintf(stderr, "nightchase: the host refused: %s\n", r.message.c_str());
        failed_ = true;
    }
    void On(const Roster& r) {
        std::string line = "client: roster:";
        for (const SeatInfo& s : r.seats) line += " " + s.name + (s.kind == SeatKind::Remote ? " (remote)" : "");
        std::printf("%s\n", line.c_str());
    }
    void On(const Event& e) {
        // The opening is recognised by the text of the host's line, so a change to that wording
        // would leave the doors shut in the local prediction.
        if (e.line.find("] door-open") != std::string::npos) level_.ground().OpenDoors();
        std::printf("%s\n", e.line.c_str());
        std::fflush(stdout);
    }
    void On(const Snapshot& s) {
        // A snapshot the filter turns down is dropped whole, so it cannot overwrite what is held
        // in seen_.
        if (!snapshots_.Accept(s.step)) return void(++link_->counts().outOfOrder);
        ++link_->counts().accepted;
        for (const CharacterState& c : s.characters) {
            Seen& seen = seen_[c.seat];
            seen.known = true;
            // Positions arrive in hundredths: 1234 becomes 12.34. The field bits tell a value left
            // out from a real 0.
            if (c.fields & kHasPosition) seen.x = c.x / 100.0f, seen.z = c.z / 100.0f;
            if (c.fields & kHasFlags) seen.flags = c.flags;
            // Comes after the flags are stored, because Reconcile reads the own side from seen_ to
            // choose the acceleration.
            if (c.seat == mySeat_) Reconcile(c, s.lastInputStep);
        }
    }

    // A speed is taken over even when the snapshot has no position for the own character; the
    // comparison itself needs one. The acknowledged step tells the prediction which of its inputs
    // the host had already played.
    void Reconcile(const CharacterState& mine, std::uint32_t acknowledged) {
        if (mine.fields & kHasSpeed) prediction_.SetSpeed(mine.speed / 100.0f);
        if (!(mine.fields & kHasPosition)) return;
        prediction_.SetAcceleration(level_.Acceleration(seen_[mySeat_].flags & kKiller));
        const float correction = prediction_.Reconcile({mine.x / 100.0f, 0, mine.z / 100.0f}, acknowledged);
        // A negative value is no measured distance and stays out of the statistics.
        if (correction >= 0) corrections_.Add(correction);
    }
    void On(const Result& r) { result_ = r; }
    void On(const Hello&) { ++link_->counts().malformed; }  // a host never greets
    void On(const Input&) { ++link_->counts().malformed; }

    void StepsDue() {
        // nextStep_ moves on by a fixed step, not from the current time, so delays are made up: 40
        // ms after a step fell due, three steps run in a row.
        while (Clock::now() >= nextStep_) {
            const StepInput input = mySeat_ >= 0 ? bot_.Decide(mySeat_, SeenWithPrediction()) : StepInput{};
            prediction_.Step(step_, input);
            // Prediction and sender get the same number and input, which lets the host's
            // acknowledgement be matched to a predicted step. The first datagram goes out at step
            // 2 with steps 1 and 2; step 6 carries 3 to 6.
            if (sender_.Push(step_, input)) Send(sender_.message(), Delivery::Unreliable);
            ++step_;
            nextStep_ += kStep;
        }
    }

    // What the snapshots showed, with the own character where the prediction has it.
    const Seen (&SeenWithPrediction())[kMaxSeats] {
        // Works on a copy, so that the predicted position never replaces the host's word in seen_.
        // Needs a valid own seat, which StepsDue checks before calling.
        std::copy(std::begin(seen_), std::end(seen_), std::begin(view_));
        if (prediction_.known()) view_[mySeat_].x = prediction_.position().x, view_[mySeat_].z = prediction_.position().z;
        return view_;
    }

    ClientOptions options_;
    Bot bot_;
    // Declared before prediction_, which is given a pointer to this level's ground, so that it is
    // destroyed after it.
    LocalLevel level_;
    OwnPrediction prediction_{nullptr};
    Corrections corrections_;
    std::unique_ptr<MessageLink> link_;
    InputSender sender_;
    Seen seen_[kMaxSeats]{}, view_[kMaxSeats]{};
    StepFilter snapshots_;
    Clock::time_point nextStep_;
    std::optional<Result> result_;
    std::uint32_t step_ = 1;  // 0 is the step before any: nothing acknowledged yet
    int mySeat_ = -1;
    bool welcomed_ = false, failed_ = false;
};

}  // namespace

int RunOnlineClient(const ClientOptions& options) {
    Client client(options);
    return client.Run();
}
