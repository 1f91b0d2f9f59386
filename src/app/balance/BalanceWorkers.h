#pragma once
// Runs a balance sweep's matches in worker processes forked from the caller, each playing many
// matches one after another (a match plays the same after others as in a process of its
// own, so a result depends only on its seed, whatever the number of workers), their records
// sent back over a pipe.
#include <functional>
#include <vector>

#include "app/balance/BalanceStats.h"

// The cores this process may run on (sched_getaffinity); at least 1.
int CoresAvailable();

// Plays every job (a record with its level, side and seed filled) with `play` in `workers`
// forked children, job i in child i mod `workers`, and returns the filled records in the
// jobs' order. A child that dies leaves the record of the job it was playing as it was (not
// started); a new child plays the rest of its jobs. A job no child can be forked for is not
// started either.
// `progress` (may be empty) is told after each match how many are done.
std::vector<BalanceMatchRecord> RunInWorkers(const std::vector<BalanceMatchRecord>& jobs, int workers,
                                             const std::function<BalanceMatchRecord(const BalanceMatchRecord&)>& play,
                                             const std::function<void(int done)>& progress);
