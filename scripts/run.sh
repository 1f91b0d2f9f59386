#!/usr/bin/env bash
# Builds the game and runs it; extra arguments go to nightchase (try --help).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${NC_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh"
exec "$build/src/app/nightchase" "$@"
