// The headless host of online matches: one room, its match played at the fixed step against
// the clock, the host's own character played by the autoplay.
#include <chrono>
#include <cstdio>

#include "app/CommandLine.h"
#include "app/HeadlessMatch.h"
#include "app/online/OnlineMatch.h"
#include "app/online/Room.h"
#include "app/online/Rooms.h"
#include "match/controller/GameManager.h"
#include "platform/core/World.h"
#include "platform/net/NetEndpoint.h"

namespace {

using namespace online;
using Clock = std::chrono::steady_clock;

constexpr int kMaxCatchUpSteps = 6;  // after a stall the match runs late, not in a burst
constexpr int kExitCannotStart = 3;
constexpr auto kStep = std::chrono::microseconds(16667);
constexpr auto kResultLinger = std::chrono::milliseconds(300);

// The headless match as a room sees it.
class HeadlessRoomMatch final : public RoomMatch {
public:
    explicit HeadlessRoomMatch(HeadlessMatch& match) : match_(match) {}

    const std::vector<HumanBase*>& Characters() const override {
        static const std::vector<HumanBase*> none;
        GameManager* m = match_.match();
        return m ? m->humanBases : none;
    }
    MatchTimeline* Timeline() const override { return match_.timeline(); }
    void Begin() override { match_.Tap(); }

private:
    HeadlessMatch& match_;
};

class Host {
public:
    // A room of its own listening host, or (with `endpoint`) one room of a host whose parent
    // process holds the network.
    Host(const HostOptions& options, std::unique_ptr<engine::net::NetEndpoint> endpoint, int room)
        : options_(options), id_(room), endpoint_(std::move(endpoint)), world_(options.seed), match_(world_), served_(match_) {}

    int Run() {
        std::string error;
        match_.SetAutoplay(true);  // the host's own character, nobody's on a headless host
        if (!match_.Load(options_.level, error)) return Fail(error);
        if (!endpoint_) {
            endpoint_ = engine::net::Listen({options_.bind, options_.port}, kMaxSeats * 2, error);
            if (!endpoint_) return Fail(error);
            PrintListening(options_, endpoint_->LocalPort());
        }
        Room room(options_, id_, served_, std::make_unique<MessageLink>(std::move(endpoint_)));
        while (!room.over()) {
            room.Service(room.playing() ? MillisecondsUntil(nextStep_, 10) : 10);
            if (room.waiting() && room.ShouldStart()) {
                room.Start();
                nextStep_ = Clock::now();
            }
            if (room.playing()) StepsDue(room);
        }
        room.Finish(true);
        room.Linger(kResultLinger);  // the result reaches every client before the socket closes
        return 0;
    }

private:
    int Fail(const std::string& error) {
        std::fprintf(stderr, "nightchase: %s\n", error.c_str());
        return kExitCannotStart;
    }

    void StepsDue(Room& room) {
        int steps = 0;
        while (Clock::now() >= nextStep_ && steps < kMaxCatchUpSteps && room.playing()) {
            room.BeforeStep();
            match_.Step();
            room.AfterStep();
            ++steps;
            nextStep_ += kStep;
        }
        if (steps == kMaxCatchUpSteps) nextStep_ = Clock::now() + kStep;
    }

    HostOptions options_;
    int id_ = 0;
    std::unique_ptr<engine::net::NetEndpoint> endpoint_;  // until the room takes it
    engine::World world_;
    HeadlessMatch match_;
    HeadlessRoomMatch served_;
    Clock::time_point nextStep_;
};

}  // namespace

HostOptions HostOptionsFrom(const Options& options) {
    HostOptions host;
    host.bind = options.bind.value_or(host.bind);
    host.port = static_cast<std::uint16_t>(options.port.value_or(host.port));
    host.level = options.level.value_or(host.level);
    host.seed = options.seed;
    host.rooms = options.rooms.value_or(host.rooms);
    host.waitSeconds = options.waitSeconds.value_or(host.waitSeconds);
    host.serve = options.serve;
    host.gameVersion = NC_VERSION;
    return host;
}

void PrintListening(const HostOptions& options, std::uint16_t port) {
    std::printf("host: listening on %s:%u for level %d (seed %u), %d room%s, version %s\n", options.bind.c_str(), port,
                options.level, options.seed, options.rooms, options.rooms == 1 ? "" : "s", options.gameVersion.c_str());
    std::fflush(stdout);
}

int PlayRoom(const HostOptions& options, std::unique_ptr<engine::net::NetEndpoint> endpoint, int room) {
    // The world must outlive the match that serves it: the host owns both, in that order.
    auto host = std::make_unique<Host>(options, std::move(endpoint), room);
    return host->Run();
}

int RunOnlineHost(const HostOptions& options) {
    if (options.rooms == 1 && !options.serve) return PlayRoom(options, nullptr, 0);
    return RunRooms(options);
}
