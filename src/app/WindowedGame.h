#pragma once
#include "app/CommandLine.h"

// The game in a window: the mouse is the finger. Plays the chosen level (or the stored one),
// a tap starts it, and a tap after the result plays it again. With --screenshot it saves the
// window's picture after --frames frames (default 90) and quits. Returns the exit status.
int RunWindowed(const Options& options);

// --replay FILE: plays a replay again, headless (printing its timeline) or in the window.
// Refuses a replay of another game version or a damaged file with a message (exit 3).
int RunReplay(const Options& options);
