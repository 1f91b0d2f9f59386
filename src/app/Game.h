#pragma once
#include "app/CommandLine.h"

// Sets up the engine for the chosen backends, loads scene 0 and runs the frame loop.
// Returns the process exit status.
int RunGame(const Options& options);
