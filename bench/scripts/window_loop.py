#!/usr/bin/env python3
"""The window's own loop, timed from outside: the figure bench_game_frame's BM_GameFrameAsPlayed
must match (within 10 %).

Starts a private Xvfb, then runs `nightchase --level 4 --seed 2 --autoplay --window WxH
--frames N --screenshot F` (a fresh profile each) for a short and a long N, several times each, on the given cores
with llvmpipe on two threads. A screenshot run steps fixed 1/60 s frames without waiting for
the display's pace, so the difference of the two medians over the difference of N is one
frame of the loop (step, draw, present), start-up and the screenshot cancelled out. The
short run's median is also printed: start-up to the first drawn frames.

    bench/scripts/window_loop.py build/src/app/nightchase --size 1920x1080
"""
import argparse
import os
import statistics
import subprocess
import tempfile
import time


def start_xvfb(display, size):
    xvfb = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", f"{size}x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(1.0)
    return xvfb


def timed(cmd, env):
    start = time.perf_counter()
    subprocess.run(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=False)
    return time.perf_counter() - start


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("binary")
    ap.add_argument("--size", default="1280x720")
    ap.add_argument("--cores", default="12,13")
    ap.add_argument("--short", type=int, default=400, help="frames: past the reveal into play")
    ap.add_argument("--long", type=int, default=700)
    ap.add_argument("--repeats", type=int, default=3)
    ap.add_argument("--display", type=int, default=97)
    args = ap.parse_args()
    xvfb = start_xvfb(args.display, args.size)
    try:
        env = dict(os.environ, DISPLAY=f":{args.display}", LP_NUM_THREADS="2", NIGHTCHASE_OFFLINE="1")
        with tempfile.TemporaryDirectory() as tmp:
            def run(frames, i):
                cmd = ["taskset", "-c", args.cores, args.binary, "--profile", os.path.join(tmp, f"p{frames}-{i}"),
                       "--level", "4", "--seed", "2", "--autoplay", "--window", args.size, "--frames", str(frames),
                       "--screenshot", os.path.join(tmp, "shot.png")]
                return timed(cmd, env)
            short, long_ = [], []
            for i in range(args.repeats):
                short.append(run(args.short, i))
                long_.append(run(args.long, i))
        per_frame = (statistics.median(long_) - statistics.median(short)) / (args.long - args.short)
        print(f"window loop {args.size}, cores {args.cores}, load average {os.getloadavg()[0]:.1f}: "
              f"{per_frame * 1e3:.2f} ms a frame (frames {args.short + 1} to {args.long}); "
              f"{args.short} frames in {statistics.median(short):.2f} s")
    finally:
        xvfb.terminate()
        xvfb.wait()


if __name__ == "__main__":
    main()
