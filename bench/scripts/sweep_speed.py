#!/usr/bin/env python3
"""The balance sweep on one core: matches per CPU second, this build beside a baseline.

Runs `nightchase --balance N --jobs 1` (N matches of each level and side, one worker
playing them all) pinned to one core (taskset), the baseline's binary and this one's turn
about for several rounds, and prints the median matches per CPU second of each (the worker's
CPU time counts: it is a child of the measured process) and their ratio. Level loading is in
the figure, as in a real sweep.

    bench/scripts/sweep_speed.py build/src/app/nightchase --baseline base-build/src/app/nightchase
"""
import argparse
import os
import re
import statistics
import sys

import match_speed

MATCHES = re.compile(rb"(\d+) matches in ")


def sweep(core, binary, per_level):
    match_speed.CLOCK = "cpu"
    seconds, out = match_speed.wall(match_speed.pinned(core, binary, "--balance", str(per_level), "--jobs", "1"))
    m = MATCHES.search(out)
    if not m:
        sys.exit(f"{binary}: no summary line in the sweep's output")
    return int(m.group(1)) / seconds


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("binary")
    ap.add_argument("--baseline", help="a second binary measured turn about, printed beside")
    ap.add_argument("--core", type=int, default=14)
    ap.add_argument("--matches", type=int, default=10, help="matches of each level and side")
    ap.add_argument("--rounds", type=int, default=3)
    args = ap.parse_args()
    binaries = [args.binary] + ([args.baseline] if args.baseline else [])
    rates = {b: [] for b in binaries}
    for _ in range(args.rounds):
        for b in reversed(binaries):  # the baseline first in each round
            rates[b].append(sweep(args.core, b, args.matches))
    now = statistics.median(rates[args.binary])
    line = (f"load average {os.getloadavg()[0]:.1f}; core {args.core}; median of {args.rounds} rounds; "
            f"matches per CPU second: {now:.1f} ({args.binary})")
    if args.baseline:
        before = statistics.median(rates[args.baseline])
        line += f", {before:.1f} ({args.baseline}), ratio {now / before:.2f}"
    print(line)


if __name__ == "__main__":
    main()
