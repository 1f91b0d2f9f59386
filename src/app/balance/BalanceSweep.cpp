/*
 * Turns one balance request into a list of matches, has worker processes play them and prints the
 * summary. RunBalance lays out the jobs in the parent; RunInWorkers calls PlayBalanceMatch in a
 * forked child for each, and the filled records come back in job order for the table and the
 * optional CSV. A child hands back nothing but its record, so whatever the report needs has to be
 * copied into that record before the match is destroyed.
 */
#include "app/balance/BalanceSweep.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <vector>

#include "app/HeadlessMatch.h"
#include "app/balance/BalanceReport.h"
#include "app/balance/BalanceWorkers.h"
#include "match/characters/PlayerControl.h"
#include "match/controller/GameManager.h"
#include "match/controller/MatchTimeline.h"
#include "match/reveal/ZombieShowTimer.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/SceneBuilder.h"

namespace {

constexpr int kExitCannotStart = 3;
constexpr int kExitBadOutput = 2;
constexpr int kProgressSteps = 10;

// Adds the events to the counters already in the record. The first Win or Defeat fixes the match
// length and later ones are ignored; without either, seconds keeps the value it came with.
void CountEvents(const MatchTimeline& timeline, BalanceMatchRecord& r) {
    bool decided = false;
    for (const MatchEvent& e : timeline.events()) {
        switch (e.kind) {
            case MatchEventKind::Catch: r.catches += e.other[0] != 0; break;  // not those down from the start
            case MatchEventKind::Rescue: ++r.rescues; break;
            case MatchEventKind::Escape: ++r.escapes; break;
            case MatchEventKind::ClockOut: ++r.clockOuts; break;
            case MatchEventKind::Win:
            case MatchEventKind::Defeat:
                if (!decided) r.seconds = e.matchTime;
                decided = true;
                break;
            default: break;
        }
    }
}

// An explicit job count wins, then the environment variable, then the cores. Text that is not a
// number becomes 0 in atoi and falls through to the cores like an unset variable, so the result is
// at least 1 and can be divided by.
int WorkerCount(const BalanceRequest& request) {
    if (request.jobs > 0) return request.jobs;
    if (const char* text = std::getenv(kBalanceJobsVariable)) {
        const int n = std::atoi(text);
        if (n > 0) return n;
    }
    return CoresAvailable();
}

// The highest index in the scene list: 31 scenes give 30. An empty list gives -1, which RunBalance
// turns down for a first level of 1.
int LastShippedLevel() { return static_cast<int>(engine::data::ReadSceneList().size()) - 1; }

std::vector<BalanceMatchRecord> Jobs(const BalanceRequest& request, int lastLevel) {
    std::vector<BalanceMatchRecord> jobs;
    for (int level = request.firstLevel; level <= lastLevel; ++level)
        for (BalanceSide side : {BalanceSide::Survivor, BalanceSide::Killer})
            for (int i = 0; i < request.matches; ++i) {
                BalanceMatchRecord job;
                job.level = level;
                job.side = side;
                // The seed restarts for each level and side, so both sides face the same seeds.
                // With firstSeed 1 and 3 matches each group gets 1, 2 and 3, and levels 1 to 2
                // make 2 * 2 * 3 = 12 jobs.
                job.seed = request.firstSeed + static_cast<std::uint32_t>(i);
                jobs.push_back(job);
            }
    return jobs;
}

bool WriteCsv(std::ofstream& out, const std::string& csv) {
    out << csv;
    // Closed before the test because buffered bytes may fail only when they are flushed; testing
    // earlier could miss a full disk.
    out.close();
    return static_cast<bool>(out);
}

int CannotWrite(const std::string& path) {
    std::fprintf(stderr, "nightchase: cannot write the CSV file '%s': %s\n", path.c_str(), std::strerror(errno));
    return kExitBadOutput;
}

}  // namespace

BalanceMatchRecord PlayBalanceMatch(const BalanceMatchRecord& job) {
    BalanceMatchRecord r = job;
    UseFreshMemoryStores();
    engine::World world(job.seed);
    HeadlessMatch match(world);
    match.SetAutoplay(true);
    ForcePlayerSide(job.side == BalanceSide::Killer);
    std::string error;
    // The early return keeps started as the job had it, which is how a level that fails to load
    // shows up in the records.
    if (!match.Load(job.level, error)) return r;
    r.started = true;
    const MatchOutcome outcome = match.Play();
    r.over = outcome.over;
    r.playerWon = outcome.playerWon;
    // The null check matters: without it, two null pointers would compare equal and a match
    // without a zombie player would count the player as killer.
    const bool playerIsKiller = ZombieShowTimer::HasZombie && ZombieShowTimer::ZombiePlayer &&
                                ZombieShowTimer::ZombiePlayer == PlayerControl::Instance;
    // True when the forced side took effect: a Survivor job needs playerIsKiller false, a Killer
    // job needs it true.
    r.playedSide = playerIsKiller == (job.side == BalanceSide::Killer);
    if (const MatchTimeline* timeline = match.timeline()) CountEvents(*timeline, r);
    return r;
}

int RunBalance(const BalanceRequest& request) {
    const int lastLevel = request.lastLevel > 0 ? request.lastLevel : LastShippedLevel();
    if (lastLevel < request.firstLevel) {
        std::fprintf(stderr, "nightchase: --balance: no level from %d on has a scene\n", request.firstLevel);
        return kExitCannotStart;
    }
    // Opened before the sweep, so that a bad path fails at once rather than after it.
    std::ofstream csvFile;
    if (request.csv) {
        csvFile.open(*request.csv, std::ios::binary | std::ios::trunc);
        if (!csvFile) return CannotWrite(*request.csv);
    }
    // The workers' logs would only bury the report.
    const bool logWasOn = engine::log::Enabled();
    // Switched off before the workers are forked, as a child inherits the setting in force at the
    // fork; the parent's own setting comes back after the sweep.
    engine::log::SetEnabled(false);
    const std::vector<BalanceMatchRecord> jobs = Jobs(request, lastLevel);
    const int workers = WorkerCount(request);
    std::fprintf(stderr, "balance: %zu matches, levels %d to %d, %d per level and side, %d workers\n", jobs.size(),
                 request.firstLevel, lastLevel, request.matches, workers);
    // 480 matches report every 48th; 7 matches would give a step of 0, so the lower bound of 1
    // also keeps the modulo below valid.
    const int step = std::max<int>(1, static_cast<int>(jobs.size()) / kProgressSteps);
    const auto began = std::chrono::steady_clock::now();
    const std::vector<BalanceMatchRecord> records = RunInWorkers(jobs, workers, PlayBalanceMatch, [&](int done) {
        if (done % step == 0) std::fprintf(stderr, "balance: %d of %zu matches\n", done, jobs.size());
    });
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    engine::log::SetEnabled(logWasOn);

    const std::vector<BalanceSummary> rows = Summarise(records);
    PrintBalanceTable(stdout, rows);
    const double perSecond = seconds > 0 ? static_cast<double>(records.size()) / seconds : 0;
    std::printf("%zu matches in %.1f s: %.1f matches/s with %d workers, %.1f per worker\n", records.size(), seconds,
                perSecond, workers, perSecond / workers);
    std::fflush(stdout);
    int failed = 0;
    for (const BalanceSummary& s : rows) failed += s.failed;
    // The table is already printed and flushed here, so a failed CSV write loses only the file.
    // Its status 2 takes precedence over the check for failed matches below.
    if (request.csv && !WriteCsv(csvFile, BalanceCsv(rows))) return CannotWrite(*request.csv);
    if (failed == static_cast<int>(records.size())) {
        std::fprintf(stderr, "nightchase: --balance: no match could start\n");
        return kExitCannotStart;
    }
    return 0;
}
