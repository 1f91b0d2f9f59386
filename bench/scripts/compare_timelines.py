#!/usr/bin/env python3
"""Plays the same seeded autoplay matches with two binaries and compares their timelines.

Speed work must change no result: every level, seeds 1..N (10 by default: 300 matches),
the player's side taking turns (level 1 has no killer: always a survivor). The whole output
of each match (the timeline and the result line) must be byte-identical, and so must the
exit status. Prints the first differing line of each match that differs; exits 1 if any does.

    bench/scripts/compare_timelines.py base-build/src/app/nightchase build/src/app/nightchase
"""
import argparse
import concurrent.futures
import subprocess
import sys


def play(binary, level, seed, side):
    cmd = [binary, "--headless", "--level", str(level), "--seed", str(seed), "--autoplay", "--side", side]
    done = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
    return done.returncode, done.stdout


def compare(before, after, level, seed, side):
    a, b = play(before, level, seed, side), play(after, level, seed, side)
    if a == b:
        return None
    lines_a, lines_b = a[1].splitlines(), b[1].splitlines()
    for i, (x, y) in enumerate(zip(lines_a, lines_b)):
        if x != y:
            return f"level {level} seed {seed} {side}: line {i + 1}: {x!r} -> {y!r}"
    return f"level {level} seed {seed} {side}: exit {a[0]} -> {b[0]}, {len(lines_a)} -> {len(lines_b)} lines"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("before")
    ap.add_argument("after")
    ap.add_argument("--seeds", type=int, default=10)
    ap.add_argument("--levels", type=int, default=30)
    ap.add_argument("--jobs", type=int, default=4)
    args = ap.parse_args()
    cases = []
    for level in range(1, args.levels + 1):
        for seed in range(1, args.seeds + 1):
            side = "survivor" if level == 1 or seed % 2 else "killer"
            cases.append((level, seed, side))
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        faults = [f for f in pool.map(lambda c: compare(args.before, args.after, *c), cases) if f]
    for f in faults:
        print(f)
    print(f"{len(cases)} matches, {len(cases) - len(faults)} identical, {len(faults)} differ")
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
