#pragma once
// `nightchase --balance N`: N seeded autoplay matches per level and side (the player forced
// to each side in turn), on every core, summarised per level and side in a table and, when
// asked, a CSV file. Match i of every level and side has the seed `firstSeed` + i, so a
// single match can be replayed with `--level L --side S --seed S --autoplay --headless`.
#include <cstdint>
#include <optional>
#include <string>

#include "app/balance/BalanceStats.h"

struct BalanceRequest {
    int matches = 0;     // per level and side, at least 1
    int firstLevel = 1;
    int lastLevel = 0;   // 0: the last level that has a scene of its own
    std::optional<std::string> csv;
    int jobs = 0;        // worker processes; 0: the environment's choice, else one per core
    std::uint32_t firstSeed = 1;
};

// The environment variable that limits the workers when --jobs is not given.
inline constexpr const char* kBalanceJobsVariable = "NIGHTCHASE_BALANCE_JOBS";

// Plays one match of a sweep in this process: the job's level, side and seed; autoplay.
BalanceMatchRecord PlayBalanceMatch(const BalanceMatchRecord& job);

// Runs the sweep and prints its table; the exit status: 0 done, 2 the CSV file cannot be
// written, 3 no match could start.
int RunBalance(const BalanceRequest& request);
