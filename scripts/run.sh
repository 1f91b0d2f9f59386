#!/usr/bin/env bash
# Builds the game and runs it; extra arguments go to nightchase (try --help). Installs only
# what the game needs: a build/ folder made here has no tests (scripts/test.sh adds them).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${NC_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh" game
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIGHTCHASE_BUILD_TESTS=OFF >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target nightchase
exec "$build/src/app/nightchase" "$@"
