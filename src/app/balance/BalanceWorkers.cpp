#include "app/balance/BalanceWorkers.h"

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdint>
#include <type_traits>

// Parent and child are the same program, so the byte layout agrees. A member such as std::string
// would break this, as its pointer means nothing in the other process.
static_assert(std::is_trivially_copyable_v<BalanceMatchRecord>, "records cross a pipe as bytes");

namespace {

// What a child sends for each match it has played.
struct Answer {
    std::uint64_t job = 0;
    BalanceMatchRecord record;
};

struct Worker {
    pid_t pid = -1;
    int fd = -1;  // the read end of the child's pipe
    std::vector<std::size_t> jobs;  // what it plays, in this order
    std::size_t answered = 0;
};

// Reads one whole answer; false when the child closed the pipe first.
bool ReadAnswer(int fd, Answer& answer) {
    auto* bytes = reinterpret_cast<char*>(&answer);
    std::size_t got = 0;
    while (got < sizeof answer) {
        const ssize_t n = read(fd, bytes + got, sizeof answer - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

void WriteAnswer(int fd, const Answer& answer) {
    const auto* bytes = reinterpret_cast<const char*>(&answer);
    std::size_t sent = 0;
    while (sent < sizeof answer) {
        const ssize_t n = write(fd, bytes + sent, sizeof answer - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

using PlayFunction = std::function<BalanceMatchRecord(const BalanceMatchRecord&)>;

// Forks a child that plays `jobIndices` one after another, answering after each; a worker
// with no pid when it failed.
Worker Start(const std::vector<BalanceMatchRecord>& jobs, std::vector<std::size_t> jobIndices,
             const PlayFunction& play) {
    Worker w;
    w.jobs = std::move(jobIndices);
    int fds[2];
    if (pipe(fds) != 0) return w;
    // Whatever the parent has buffered must not be written twice.
    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return w;
    }
    if (pid == 0) {
        close(fds[0]);
        for (std::size_t job : w.jobs) WriteAnswer(fds[1], {job, play(jobs[job])});
        close(fds[1]);
        _exit(0);  // no exit handlers: they belong to the parent
    }
    close(fds[1]);
    w.pid = pid;
    w.fd = fds[0];
    return w;
}

// Reads what the worker has sent; false once its pipe is closed (the worker is then reaped).
bool Collect(Worker& w, std::vector<BalanceMatchRecord>& results, int& done,
             const std::function<void(int done)>& progress) {
    Answer answer;
    if (!ReadAnswer(w.fd, answer)) {
        close(w.fd);
        int status = 0;
        waitpid(w.pid, &status, 0);
        return false;
    }
    if (answer.job < results.size()) results[answer.job] = answer.record;
    ++w.answered;
    ++done;
    if (progress) progress(done);
    return true;
}

}  // namespace

// Counts the affinity mask rather than the machine's cores: a process bound to 2 of 8 cores gets
// 2.
int CoresAvailable() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) != 0) return 1;
    const int count = CPU_COUNT(&set);
    return count > 0 ? count : 1;
}

std::vector<BalanceMatchRecord> RunInWorkers(const std::vector<BalanceMatchRecord>& jobs, int workers,
                                             const PlayFunction& play,
                                             const std::function<void(int done)>& progress) {
    std::vector<BalanceMatchRecord> results = jobs;
    if (workers < 1) workers = 1;
    std::vector<std::vector<std::size_t>> slices(static_cast<std::size_t>(workers));
    for (std::size_t i = 0; i < jobs.size(); ++i) slices[i % slices.size()].push_back(i);
    std::vector<Worker> running;
    int done = 0;
    auto startOrGiveUp = [&](std::vector<std::size_t> slice) {
        while (!slice.empty()) {
            Worker w = Start(jobs, std::move(slice), play);
            if (w.pid >= 0) {
                running.push_back(std::move(w));
                return;
            }
            // No process to be had: the first match counts as failed, the others try again.
            slice = std::vector<std::size_t>(w.jobs.begin() + 1, w.jobs.end());
            ++done;
        }
    };
    for (auto& slice : slices) startOrGiveUp(std::move(slice));
    std::vector<pollfd> polls;
    while (!running.empty()) {
        polls.clear();
        for (const Worker& w : running) polls.push_back({w.fd, POLLIN, 0});
        if (poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) break;
        for (std::size_t i = polls.size(); i-- > 0;) {
            if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            if (Collect(running[i], results, done, progress)) continue;
            Worker ended = std::move(running[i]);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            if (ended.answered >= ended.jobs.size()) continue;
            // It died during a match: that one failed, a new child plays the rest.
            ++done;
            if (progress) progress(done);
            startOrGiveUp(std::vector<std::size_t>(ended.jobs.begin() + static_cast<std::ptrdiff_t>(ended.answered) + 1,
                                                   ended.jobs.end()));
        }
    }
    return results;
}
