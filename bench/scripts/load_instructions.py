#!/usr/bin/env python3
"""Where a command-line match's instructions go, per level, counted by callgrind.

Runs `nightchase --headless --level L --seed S --autoplay` under `valgrind --tool=callgrind`
and splits its instructions into the process start (those of `--version`: loader, libraries,
static set-up), the level load (`HeadlessMatch::Load`: the start-up scene, the level's scene,
its first frame, in which every component starts and the walkable surface is made), the
match's frames (`HeadlessMatch::Play`) and the rest (options, stores, the timeline printed,
teardown). Instruction counts do not depend on the machine's load: two builds compare
exactly, each printed beside the other.

    bench/scripts/load_instructions.py build/src/app/nightchase --baseline base-build/src/app/nightchase
"""
import argparse
import concurrent.futures
import os
import re
import subprocess
import sys
import tempfile

COLLECTED = re.compile(r"Collected : (\d+)")
INCLUSIVE = re.compile(r"^\s*([\d,]+) \([^)]*\)\s+\S*:(HeadlessMatch::(?:Load|Play))\(int")


def callgrind(binary, args):
    """Total instructions, and the inclusive ones of HeadlessMatch::Load and ::Play."""
    with tempfile.TemporaryDirectory() as tmp:
        out = os.path.join(tmp, "callgrind.out")
        run = subprocess.run(["valgrind", "--tool=callgrind", f"--callgrind-out-file={out}", binary, *args],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, errors="replace")
        m = COLLECTED.search(run.stderr)
        if not m:
            sys.exit(f"{binary} {' '.join(args)}: callgrind printed no total:\n{run.stderr[-2000:]}")
        parts = {"total": int(m.group(1))}
        if len(args) > 1:
            annotated = subprocess.run(["callgrind_annotate", "--inclusive=yes", "--threshold=100", out],
                                       stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
            for line in annotated.splitlines():
                if (f := INCLUSIVE.match(line)) and f.group(2).split("::")[1] not in parts:
                    parts[f.group(2).split("::")[1]] = int(f.group(1).replace(",", ""))
        return parts


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("binary")
    ap.add_argument("--baseline", help="a second binary, printed beside")
    ap.add_argument("--levels", default="1-30")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--jobs", type=int, default=4)
    args = ap.parse_args()
    lo, _, hi = args.levels.partition("-")
    levels = range(int(lo), int(hi or lo) + 1)
    binaries = [args.binary] + ([args.baseline] if args.baseline else [])

    jobs = [(b, ("--version",)) for b in binaries]
    jobs += [(b, ("--headless", "--level", str(level), "--seed", str(args.seed), "--autoplay"))
             for level in levels for b in binaries]
    with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
        results = dict(zip(jobs, pool.map(lambda j: callgrind(*j), jobs)))
    start = {b: results[(b, ("--version",))]["total"] for b in binaries}

    print(f"millions of instructions, seed {args.seed}; the share is the load's of all but the start; start = --version: "
          + "; ".join(f"{start[b] / 1e6:.1f} ({b})" for b in binaries))
    names = ["this"] + (["baseline"] if args.baseline else [])
    print("level  " + " | ".join(f"{n:>8}: load  frames   rest  share" for n in names)
          + (" | load, this / baseline" if args.baseline else ""))
    for level in levels:
        key = ("--headless", "--level", str(level), "--seed", str(args.seed), "--autoplay")
        cells, loads = [], []
        for b in binaries:
            r = results[(b, key)]
            load, frames = r.get("Load", 0), r.get("Play", 0)
            rest = r["total"] - start[b] - load - frames
            net = r["total"] - start[b]
            cells.append(f"{load / 1e6:14.1f} {frames / 1e6:7.1f} {rest / 1e6:6.1f} {100 * load / net:5.1f} %")
            loads.append(load)
        line = f"{level:5d}  " + " | ".join(cells)
        if args.baseline:
            line += f" | {loads[0] / max(loads[1], 1):8.2f}"
        print(line, flush=True)


if __name__ == "__main__":
    main()
