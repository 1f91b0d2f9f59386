/*
 * Plays jobs in forked child processes and gathers their records over pipes. RunInWorkers keeps up
 * to the allowed number of children alive, polls their pipes, and on each answer or hang-up stores
 * the result, reaps the child and frees its slot. Each child writes one record and exits. Children
 * finish in any order, so a Worker carries its job's index to put the record in the right place.
 */
#include "app/balance/BalanceWorkers.h"

#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <type_traits>

// Parent and child are the same program, so the byte layout agrees. A member such as std::string
// would break this, as its pointer means nothing in the other process.
static_assert(std::is_trivially_copyable_v<BalanceMatchRecord>, "records cross a pipe as bytes");

namespace {

struct Worker {
    pid_t pid = -1;
    int fd = -1;       // the read end of the child's pipe
    std::size_t job = 0;
};

// Reads one whole record; false when the child closed the pipe first.
bool ReadRecord(int fd, BalanceMatchRecord& record) {
    auto* bytes = reinterpret_cast<char*>(&record);
    std::size_t got = 0;
    // A pipe may deliver fewer bytes than asked for, so reading goes on until the record is whole.
    // A signal only repeats the call.
    while (got < sizeof record) {
        const ssize_t n = read(fd, bytes + got, sizeof record - got);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

void WriteRecord(int fd, const BalanceMatchRecord& record) {
    const auto* bytes = reinterpret_cast<const char*>(&record);
    std::size_t sent = 0;
    while (sent < sizeof record) {
        const ssize_t n = write(fd, bytes + sent, sizeof record - sent);
        if (n < 0 && errno == EINTR) continue;
        // Nothing is reported here: the parent notices the failure as a pipe that closes before a
        // whole record arrived.
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

// Forks a child that plays `job` and answers on a pipe; a worker with no pid when it failed.
Worker Start(const BalanceMatchRecord& job, std::size_t index,
             const std::function<BalanceMatchRecord(const BalanceMatchRecord&)>& play) {
    Worker w;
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
        WriteRecord(fds[1], play(job));
        close(fds[1]);
        _exit(0);  // no exit handlers: they belong to the parent
    }
    // The parent must drop its copy of the write end. While it stayed open, the death of the child
    // would not show as end of file, and later children would inherit it too.
    close(fds[1]);
    w.pid = pid;
    w.fd = fds[0];
    w.job = index;
    return w;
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
                                             const std::function<BalanceMatchRecord(const BalanceMatchRecord&)>& play,
                                             const std::function<void(int done)>& progress) {
    // Starting from the jobs themselves means that a match without an answer keeps started =
    // false, which Summarise counts as failed.
    std::vector<BalanceMatchRecord> results = jobs;
    // With no slots, the loop below would start nothing and never end.
    if (workers < 1) workers = 1;
    std::vector<Worker> running;
    std::vector<pollfd> polls;
    running.reserve(static_cast<std::size_t>(workers));
    std::size_t next = 0;
    int done = 0;
    while (next < jobs.size() || !running.empty()) {
        while (next < jobs.size() && running.size() < static_cast<std::size_t>(workers)) {
            Worker w = Start(jobs[next], next, play);
            if (w.pid < 0) {  // no process to be had: the match counts as failed
                ++done;
            } else {
                running.push_back(w);
            }
            ++next;
        }
        // Reached when no child could be forked. Polling an empty list without a timeout would
        // wait forever.
        if (running.empty()) continue;
        polls.clear();
        for (const Worker& w : running) polls.push_back({w.fd, POLLIN, 0});
        if (poll(polls.data(), polls.size(), -1) < 0 && errno != EINTR) break;
        // Going backwards keeps polls[i] and running[i] in step: an erase moves only entries
        // already handled. After an interrupted poll, revents are still 0 and the loop skips every
        // entry.
        for (std::size_t i = polls.size(); i-- > 0;) {
            if (!(polls[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            Worker w = running[i];
            BalanceMatchRecord record;
            // Read into a local first, so a record cut off halfway never reaches the results.
            if (ReadRecord(w.fd, record)) results[w.job] = record;
            close(w.fd);
            int status = 0;
            // Reaps the child, which would otherwise stay as a zombie until the sweep's process
            // ends.
            waitpid(w.pid, &status, 0);
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            ++done;
            if (progress) progress(done);
        }
    }
    return results;
}
