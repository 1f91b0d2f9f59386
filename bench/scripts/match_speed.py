#!/usr/bin/env python3
"""A whole headless match from the command line, per level, as times real time.

Runs `nightchase --headless --level L --seed S --autoplay` for every level and seed, each
several times on one core (taskset), and subtracts the median time of `--version`
(the process start: loader, libraries, static set-up) from each run's median. The match's
own time is its frames at 1/60 s. With a second binary (--baseline) both are measured turn
about in the same run, so that the load of a shared machine falls on both alike.

    bench/scripts/match_speed.py build/src/app/nightchase --baseline base-build/src/app/nightchase
"""
import argparse
import os
import re
import statistics
import subprocess
import sys
import time

RESULT = re.compile(rb"after (\d+) frames")


CLOCK = "cpu"


def wall(cmd):
    """Seconds the command took (wall clock, or its own CPU time: user + system) and its output.

    On a shared machine a pinned core is still shared with other work: the process's CPU time
    is far steadier than the wall clock there, and on an idle core the two agree."""
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    out = proc.stdout.read()
    _, _, usage = os.wait4(proc.pid, 0)
    proc.returncode = 0
    elapsed = time.perf_counter() - start
    return (usage.ru_utime + usage.ru_stime if CLOCK == "cpu" else elapsed), out


def pinned(core, binary, *args):
    return ["taskset", "-c", str(core), binary, *args]


def start_cost(core, binary, repeats):
    return statistics.median(wall(pinned(core, binary, "--version"))[0] for _ in range(repeats))


def match_run(core, binary, level, seed):
    seconds, out = wall(pinned(core, binary, "--headless", "--level", str(level), "--seed", str(seed), "--autoplay"))
    m = RESULT.search(out)
    if not m:
        sys.exit(f"{binary} level {level} seed {seed}: no result line")
    return seconds, int(m.group(1))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("binary")
    ap.add_argument("--baseline", help="a second binary measured turn about, printed beside")
    ap.add_argument("--core", type=int, default=14)
    ap.add_argument("--levels", default="1-30")
    ap.add_argument("--seeds", type=int, default=3, help="seeds 1..N per level")
    ap.add_argument("--repeats", type=int, default=3, help="runs of each level and seed")
    ap.add_argument("--clock", choices=["cpu", "wall"], default="cpu")
    args = ap.parse_args()
    global CLOCK
    CLOCK = args.clock
    lo, _, hi = args.levels.partition("-")
    levels = range(int(lo), int(hi or lo) + 1)
    binaries = [args.binary] + ([args.baseline] if args.baseline else [])

    starts = {}
    for b in binaries:
        starts[b] = start_cost(args.core, b, 15)
    print(f"load average {os.getloadavg()[0]:.1f}; core {args.core}; {CLOCK} time; "
          + "; ".join(f"--version {starts[b] * 1e3:.1f} ms ({b})" for b in binaries))
    header = "level  frames   this (x real time)" + ("   baseline   ratio" if args.baseline else "")
    print(header)
    worst = {b: float("inf") for b in binaries}
    for level in levels:
        runs = {b: [] for b in binaries}
        frames = 0
        for seed in range(1, args.seeds + 1):
            for _ in range(args.repeats):
                for b in binaries:
                    seconds, f = match_run(args.core, b, level, seed)
                    runs[b].append((seconds, f))
                    frames = max(frames, f)
        speed = {}
        for b in binaries:
            # Per seed: the median wall time less the start, against that seed's frames.
            ratios = []
            for seed in range(args.seeds):
                chunk = runs[b][seed * args.repeats:(seed + 1) * args.repeats]
                net = statistics.median(s for s, _ in chunk) - starts[b]
                ratios.append(chunk[0][1] / 60.0 / max(net, 1e-6))
            speed[b] = statistics.median(ratios)
            worst[b] = min(worst[b], speed[b])
        line = f"{level:5d}  {frames:6d}   {speed[args.binary]:8.0f}"
        if args.baseline:
            line += f"        {speed[args.baseline]:8.0f}   {speed[args.binary] / speed[args.baseline]:5.2f}"
        print(line, flush=True)
    print("slowest level: " + "; ".join(f"{worst[b]:.0f} x ({b})" for b in binaries))


if __name__ == "__main__":
    main()
