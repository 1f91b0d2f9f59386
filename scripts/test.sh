#!/usr/bin/env bash
# Builds everything and runs every test; then runs each benchmark briefly so they keep
# building and running (their figures are printed, never judged here).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${NC_BUILD_DIR:-$root/build}"
"$root/scripts/build.sh"
ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 600
for bench in "$build"/bench/*/bench_*; do
  [[ -x "$bench" ]] || continue
  echo "== $(basename "$bench") (brief run)"
  "$bench" --benchmark_min_time=0.01 >/dev/null
done
echo "all tests passed"
