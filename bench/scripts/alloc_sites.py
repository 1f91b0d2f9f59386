#!/usr/bin/env python3
"""Where a benchmark's counted allocations come from: groups the call stacks that
NC_ALLOC_TRACE wrote (see bench/common/CountingAllocator.h) and prints each distinct stack
with how often it allocated, the most frequent first, its frames named by addr2line.

    NC_ALLOC_TRACE=/tmp/allocs.txt build/bench/match/bench_match --benchmark_filter='Frame/5$'
    bench/scripts/alloc_sites.py build/bench/match/bench_match /tmp/allocs.txt
"""
import argparse
import collections
import re
import subprocess

FRAME = re.compile(r"^(?P<object>[^(]+)\((?P<symbol>[^)]*)\)\[(?P<address>0x[0-9a-f]+)\]$")
# Frames of the counter itself and of the benchmark library say nothing about the cause.
SKIPPED = ("CountingAllocator", "operator new", "TraceAllocation", "CountedAllocation")


HEADER = re.compile(r"^(?P<count>\d+) allocations of \d+ bytes$")


def read_stacks(path, program_name):
    stacks, current, count = collections.Counter(), None, 0
    with open(path) as trace:
        for line in trace:
            line = line.rstrip("\n")
            h = HEADER.match(line)
            if h:
                if current:
                    stacks[tuple(current)] += count
                current, count = [], int(h["count"])
                continue
            m = FRAME.match(line)
            if m and current is not None and m["object"].endswith(program_name) and m["symbol"].startswith("+"):
                current.append(int(m["symbol"][1:], 16) - 1)
    if current:
        stacks[tuple(current)] += count
    return stacks


def resolve(program, offsets):
    offsets = sorted(set(offsets))
    out = subprocess.run(["addr2line", "-Cfip", "-e", program] + [hex(o) for o in offsets],
                         stdout=subprocess.PIPE, text=True, check=True).stdout.splitlines()
    # One address names its function, then the functions it was inlined into, innermost first.
    groups = []
    for line in out:
        if line.startswith(" (inlined by) ") and groups:
            groups[-1].append(line[len(" (inlined by) "):])
        else:
            groups.append([line])
    return dict(zip(offsets, groups))


def game_frame(frames):
    """The innermost frame of the game's own code (not the engine's, nor the library's)."""
    for f in frames:
        if " at /usr/include/" not in f and "src/platform/" not in f and not any(s in f for s in SKIPPED):
            return re.sub(r" at .*/src/", " at src/", f)
    return frames[0] if frames else "?"


def print_causes(stacks, names, total):
    causes = collections.Counter()
    for stack, count in stacks.items():
        causes[game_frame([f for o in stack for f in names[o]])] += count
    print(f"{total} allocations by the game's innermost frame")
    for cause, count in causes.most_common():
        print(f"{count:8d} {100 * count / total:5.1f} %  {cause[:200]}")


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("program")
    ap.add_argument("trace")
    ap.add_argument("--top", type=int, default=20)
    ap.add_argument("--depth", type=int, default=12, help="frames shown per stack")
    ap.add_argument("--by-cause", action="store_true", help="one line per game function that allocated")
    ap.add_argument("--library", action="store_true", help="show the standard library's frames too")
    args = ap.parse_args()
    stacks = read_stacks(args.trace, args.program.split("/")[-1])
    names = resolve(args.program, [o for s in stacks for o in s])
    total = sum(stacks.values())
    if args.by_cause:
        print_causes(stacks, names, total)
        return
    print(f"{total} allocations, {len(stacks)} distinct stacks")
    for stack, count in stacks.most_common(args.top):
        frames = [f for o in stack for f in names[o]
                  if not any(s in f for s in SKIPPED) and (args.library or " at /usr/include/" not in f)]
        print(f"\n{count} ({100 * count / total:.1f} %)")
        for f in frames[:args.depth]:
            print("   ", f[:220])


if __name__ == "__main__":
    main()
