#!/usr/bin/env python3
"""One benchmark program of two builds, measured turn about in one run, figure beside figure.

Each round runs the program of the baseline build, then this build's, on the same cores
(taskset); the table gives each benchmark's median over the rounds of the chosen figure (a
counter such as sim_seconds_per_second or allocs_per_frame, or the time per iteration) and
the ratio. The baseline build is main's, built once into a folder of its own:

    git worktree add --detach base-src main && cmake -S base-src -B base-build ... && cmake --build base-build
    bench/scripts/side_by_side.py bench/match/bench_levels --figure sim_seconds_per_second
    bench/scripts/side_by_side.py bench/match/bench_match --filter Frame --figure allocs_per_frame
"""
import argparse
import json
import os
import statistics
import subprocess


def run(binary, cores, bench_filter, min_time):
    cmd = ["taskset", "-c", cores, binary, "--benchmark_format=json", f"--benchmark_min_time={min_time}"]
    if bench_filter:
        cmd.append(f"--benchmark_filter={bench_filter}")
    out = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
    return json.loads(out[out.index("{"):])["benchmarks"]


def figure(b, name):
    if name == "time":
        return b["real_time"]
    return b.get(name, float("nan"))


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("program", help="path below the build folder, e.g. bench/match/bench_levels")
    ap.add_argument("--build", default="build")
    ap.add_argument("--baseline", default="base-build")
    ap.add_argument("--filter", default="")
    ap.add_argument("--figure", default="time", help="a counter's name, or time")
    ap.add_argument("--rounds", type=int, default=3)
    ap.add_argument("--cores", default="14")
    ap.add_argument("--min-time", default="0.5")
    args = ap.parse_args()
    builds = [args.baseline, args.build]
    results = {b: {} for b in builds}
    for _ in range(args.rounds):
        for b in builds:
            for r in run(os.path.join(b, args.program), args.cores, args.filter, args.min_time):
                results[b].setdefault(r["name"], []).append(figure(r, args.figure))
    print(f"{args.program}: {args.figure}, median of {args.rounds} rounds on cores {args.cores}; "
          f"load average {os.getloadavg()[0]:.1f}")
    print(f"{'benchmark':48s} {'baseline':>12s} {'this':>12s} {'ratio':>7s}")
    for name, values in results[args.build].items():
        now = statistics.median(values)
        before = statistics.median(results[args.baseline].get(name, [float("nan")]))
        ratio = now / before if before else float("nan")
        print(f"{name:48s} {before:12.4g} {now:12.4g} {ratio:7.2f}")


if __name__ == "__main__":
    main()
