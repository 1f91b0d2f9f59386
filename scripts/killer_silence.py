#!/usr/bin/env python3
"""The AI killer's silences: plays seeded headless autoplay matches and reports, per level,
the longest stretch after the reveal in which the AI killer is named in no timeline line
while the match still runs (survivors in play). A killer that stands still for good shows
as a stretch that lasts to the clock-out.

    scripts/killer_silence.py [--binary build/src/app/nightchase] [--levels 16,19,23]
                              [--seeds 120] [--side survivor|any] [--limit 15] [--jobs 4]

Exits 1 when some match has a stretch of --limit seconds or more (the matches are listed).
--side survivor (the default) forces the player's side, so that every match has an AI killer;
--side any keeps each level's own choice and measures the matches whose killer is AI.
"""
import argparse
import concurrent.futures
import re
import subprocess
import sys

LINE = re.compile(r"^\[\s*([0-9.]+)\]\s(.*)$")
REVEAL = re.compile(r"^reveal: (\S+) is the killer")
ENDS = ("win", "defeat")


def longest_silence(lines):
    """(killer, longest stretch, its start) of one match's timeline; killer None when the
    player (or nobody) is the killer."""
    killer, last, worst, worst_at = None, None, 0.0, None
    for raw in lines:
        m = LINE.match(raw)
        if not m:
            continue
        t, text = float(m.group(1)), m.group(2)
        if killer is None:
            r = REVEAL.match(text)
            if r:
                killer, last = r.group(1), t
                if killer == "Player":
                    return None, 0.0, None
            continue
        if text in ENDS or re.search(r"\b%s\b" % re.escape(killer), text):
            if t - last > worst:
                worst, worst_at = t - last, last
            last = t
            if text in ENDS:
                break
    return killer, worst, worst_at


def play(binary, level, seed, side):
    cmd = [binary, "--headless", "--level", str(level), "--seed", str(seed), "--autoplay"]
    if side != "any":
        cmd += ["--side", side]
    out = subprocess.run(cmd, capture_output=True, text=True, timeout=120).stdout
    return (level, seed) + longest_silence(out.splitlines())


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--binary", default="build/src/app/nightchase")
    p.add_argument("--levels", default="16,19,23")
    p.add_argument("--seeds", type=int, default=120)
    p.add_argument("--side", default="survivor", choices=["survivor", "any"])
    p.add_argument("--limit", type=float, default=15.0)
    p.add_argument("--jobs", type=int, default=4)
    a = p.parse_args()
    levels = [int(x) for x in a.levels.split(",")]
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        results = list(pool.map(lambda job: play(a.binary, *job, a.side),
                                [(lv, s) for lv in levels for s in range(1, a.seeds + 1)]))
    failed = []
    for lv in levels:
        mine = [r for r in results if r[0] == lv and r[2] is not None]
        stretches = sorted(r[3] for r in mine)
        over = [r for r in mine if r[3] >= a.limit]
        failed += over
        median = stretches[len(stretches) // 2] if stretches else 0
        print("level %d: %d AI-killer matches, longest silence median %.1f s, worst %.1f s, %d of %.0f s or more"
              % (lv, len(mine), median, stretches[-1] if stretches else 0, len(over), a.limit))
    for lv, seed, killer, worst, at in failed:
        print("  level %d seed %d: %s silent for %.1f s from %.2f s" % (lv, seed, killer, worst, at))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
