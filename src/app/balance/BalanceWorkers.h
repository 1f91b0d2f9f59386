#pragma once
// Runs a balance sweep's matches in worker processes: each match in a process of its own,
// forked from the caller (so every match starts from the same state and its result depends
// only on its seed, whatever the number of workers), its record sent back over a pipe.
#include <functional>
#include <vector>

#include "app/balance/BalanceStats.h"

// The cores this process may run on (sched_getaffinity); at least 1.
int CoresAvailable();

// Plays every job (a record with its level, side and seed filled) with `play` in a forked
// child, at most `workers` at a time, and returns the filled records in the jobs' order. A
// child that dies without answering (or cannot be forked) leaves its job's record as it
// was: not started.
// `progress` (may be empty) is told after each match how many are done.
std::vector<BalanceMatchRecord> RunInWorkers(const std::vector<BalanceMatchRecord>& jobs, int workers,
                                             const std::function<BalanceMatchRecord(const BalanceMatchRecord&)>& play,
                                             const std::function<void(int done)>& progress);
