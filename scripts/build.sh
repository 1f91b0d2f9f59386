#!/usr/bin/env bash
# Configures and builds everything, tests and benchmarks included, into build/ (or $NC_BUILD_DIR).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${NC_BUILD_DIR:-$root/build}"
"$root/scripts/install-deps.sh" game test
werror=OFF
if [[ "${CI:-}" == "true" ]]; then werror=ON; fi
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNC_WERROR="$werror" -DNIGHTCHASE_BUILD_TESTS=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
