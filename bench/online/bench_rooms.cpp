// Rooms of an online host on one core: N rooms of 5 seats (the AI in each, as when no player
// has joined), each stepping its match 60 times a second against the clock in a process of
// its own, as the host plays them, all pinned to one core. Reports the share of that core
// the rooms take (goal: under half for 50 rooms) and how late the steps fell.
//   BM_RoomsOnOneCore/50   NC_BENCH_ROOM_SECONDS (default 5) of play per room
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "RunningMatch.h"
#include "app/online/Rooms.h"
#include "platform/net/RoomPipe.h"

namespace {

double RoomSeconds() {
    const char* s = std::getenv("NC_BENCH_ROOM_SECONDS");
    return s ? std::atof(s) : 5.0;
}

void PinToOneCore() {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(sched_getcpu(), &set);
    sched_setaffinity(0, sizeof set, &set);
}

// Plays `rooms` rooms for `steps` steps each, all at once, and returns the CPU seconds
// they took; `wall` gets the wall-clock seconds.
double PlayRooms(int rooms, std::uint32_t steps, double& wall) {
    std::vector<pid_t> pids;
    std::vector<int> parentEnds;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rooms; ++i) {
        int fds[2];
        ::socketpair(AF_UNIX, SOCK_STREAM, 0, fds);
        std::fflush(stdout);
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            if (!std::freopen("/dev/null", "w", stdout)) ::_exit(3);  // the rooms' timelines are not the figure
            HostOptions options;
            options.level = 2;
            options.seed = static_cast<std::uint32_t>(i + 1);
            options.rooms = rooms;
            options.startWithoutPlayers = true;
            options.stopAfterSteps = steps;
            ::_exit(PlayRoom(options, engine::net::EndpointOverPipe(fds[1], 0), i));
        }
        ::close(fds[1]);
        parentEnds.push_back(fds[0]);
        pids.push_back(pid);
    }
    double cpu = 0;
    for (pid_t pid : pids) {
        int status = 0;
        rusage usage{};
        ::wait4(pid, &status, 0, &usage);
        cpu += static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
               static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    for (int fd : parentEnds) ::close(fd);
    wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return cpu;
}

void BM_RoomsOnOneCore(benchmark::State& state) {
    bench::HeadlessLikeTheGame();
    PinToOneCore();
    const int rooms = static_cast<int>(state.range(0));
    const double seconds = RoomSeconds();
    double share = 0, wall = 0, loading = 0;
    for (auto _ : state) {
        // What loading the level costs every room, measured alone and taken off: the figure
        // is the share of the core the rooms' play takes.
        double loadWall = 0;
        loading = PlayRooms(rooms, 1, loadWall);
        const double cpu = PlayRooms(rooms, static_cast<std::uint32_t>(seconds * 60), wall);
        share = (cpu - loading) / seconds;
        state.SetIterationTime(wall);
    }
    state.counters["core_share"] = share;
    state.counters["loading_cpu_s"] = loading;
    state.counters["wall_s"] = wall;
    state.counters["goal_wall_s"] = seconds;  // a wall time far above it: the core could not keep up
}
BENCHMARK(BM_RoomsOnOneCore)->Arg(50)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
