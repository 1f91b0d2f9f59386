#!/usr/bin/env python3
"""Start-up, side by side with a baseline build, alternating runs in one go.

- the window's first drawn frame: `nightchase --window WxH --frames 1` on a private Xvfb
  with llvmpipe on two threads, timed from the moment the process is started to the log
  line "window: first frame on screen" (read from its standard error as it comes), and the
  whole run (start to exit). A build older than that line (one linked to SDL) has it said by
  a small library preloaded into both builds, which reports SDL's first buffer swap;
- `--headless --frames 1` and `--version`: the CPU time (user + system) of the process.

The window runs use a profile made by a run before (a returning player's start; `--fresh`
makes a new profile each time, a first start). Medians of --runs each.

    bench/scripts/start_up.py build/src/app/nightchase --baseline /work/base/build/src/app/nightchase
"""
import argparse
import os
import shutil
import statistics
import subprocess
import tempfile
import time

from window_loop import start_xvfb

MARKER = "window: first frame on screen"

# Says the marker after the first SDL_GL_SwapWindow of a program that calls SDL's by name; a
# build that opens SDL at run time calls SDL's own and logs the marker itself.
SWAP_SHIM = r"""
#define _GNU_SOURCE
#include <dlfcn.h>
#include <stdio.h>
void SDL_GL_SwapWindow(void* window) {
    static void (*real)(void*);
    static int said;
    if (!real) real = (void (*)(void*))dlsym(RTLD_NEXT, "SDL_GL_SwapWindow");
    real(window);
    if (!said) {
        said = 1;
        dprintf(2, "%s (SDL_GL_SwapWindow)\n", "window: first frame on screen");
    }
}
"""


def build_shim(folder):
    source, shim = os.path.join(folder, "swap_shim.c"), os.path.join(folder, "swap_shim.so")
    with open(source, "w") as f:
        f.write(SWAP_SHIM)
    subprocess.run(["cc", "-shared", "-fPIC", "-O1", "-o", shim, source, "-ldl"], check=True)
    return shim


def cpu_ms(cmd, env):
    """CPU time of one run of `cmd`, in ms."""
    start = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(start.pid, 0)
    start.returncode = 0
    return (usage.ru_utime + usage.ru_stime) * 1e3


def window_run(binary, profile, size, env):
    """(ms to the first-frame line or None, ms to the exit) of one window start."""
    cmd = [binary, "--profile", profile, "--window", size, "--frames", "1", "--log", "/dev/stderr"]
    begin = time.perf_counter()
    process = subprocess.Popen(cmd, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    first = None
    for line in process.stderr:
        if first is None and MARKER in line:
            first = (time.perf_counter() - begin) * 1e3
    process.wait()
    return first, (time.perf_counter() - begin) * 1e3


def median_text(values):
    values = [v for v in values if v is not None]
    return f"{statistics.median(values):.1f}" if values else "-"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("binary")
    ap.add_argument("--baseline", help="another build's nightchase, run alternately with the first")
    ap.add_argument("--size", default="1920x1080")
    ap.add_argument("--runs", type=int, default=15)
    ap.add_argument("--fresh", action="store_true", help="a new profile for every window run")
    ap.add_argument("--display", type=int, default=93)
    args = ap.parse_args()
    builds = [("this build", args.binary)] + ([("baseline", args.baseline)] if args.baseline else [])
    env = dict(os.environ, DISPLAY=f":{args.display}", LP_NUM_THREADS="2", NIGHTCHASE_OFFLINE="1")
    xvfb = start_xvfb(args.display, args.size)
    figures = {name: {"first": [], "whole": [], "headless": [], "version": []} for name, _ in builds}
    try:
        with tempfile.TemporaryDirectory() as tmp:
            window_env = dict(env, LD_PRELOAD=build_shim(tmp))
            for name, binary in builds:  # each build's profile, made once
                window_run(binary, os.path.join(tmp, name), args.size, window_env)
            for i in range(args.runs):
                for name, binary in builds:
                    profile = os.path.join(tmp, name)
                    if args.fresh:
                        shutil.rmtree(profile, ignore_errors=True)
                    first, whole = window_run(binary, profile, args.size, window_env)
                    figures[name]["first"].append(first)
                    figures[name]["whole"].append(whole)
                    figures[name]["headless"].append(cpu_ms([binary, "--headless", "--frames", "1"], env))
                    figures[name]["version"].append(cpu_ms([binary, "--version"], env))
    finally:
        xvfb.terminate()
        xvfb.wait()
    print(f"start-up, {args.size}, {'fresh' if args.fresh else 'existing'} profile, medians of {args.runs}, "
          f"load average {os.getloadavg()[0]:.1f}")
    print(f"{'build':12} {'first frame ms':>15} {'whole run ms':>13} {'headless CPU ms':>16} {'--version CPU ms':>17}")
    for name, _ in builds:
        f = figures[name]
        print(f"{name:12} {median_text(f['first']):>15} {median_text(f['whole']):>13} "
              f"{median_text(f['headless']):>16} {median_text(f['version']):>17}")


if __name__ == "__main__":
    main()
