#!/usr/bin/env bash
# The sanitizer suite: builds everything with AddressSanitizer and UndefinedBehaviorSanitizer
# into build-asan/ (clang; the fuzz targets share it), runs the whole test suite there, then plays seeded headless
# matches spread over every level (500 unless NC_SANITIZE_MATCHES says otherwise). Any
# sanitizer report fails it; the leaks of system libraries are in scripts/sanitizer/lsan.supp.
# NC_JOBS sets how many compilers, tests and matches run at once (every core by default).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${NC_SANITIZE_BUILD_DIR:-$root/build-asan}"
matches="${NC_SANITIZE_MATCHES:-500}"
jobs="${NC_JOBS:-$(nproc)}"
"$root/scripts/sanitizer/configure.sh" "$build"
cmake --build "$build" -j"$jobs"
clang -shared -fPIC -O2 -o "$build/keep_loaded.so" "$root/scripts/sanitizer/keep_loaded.c"

# A sanitizer report exits with 86, never with a match's 0 or 1.
sanitizer_env=(
  LD_PRELOAD="$build/keep_loaded.so"
  ASAN_OPTIONS="exitcode=86:detect_stack_use_after_return=1:strict_string_checks=1"
  UBSAN_OPTIONS="exitcode=86:print_stacktrace=1"
  LSAN_OPTIONS="suppressions=$root/scripts/sanitizer/lsan.supp"
)
# A test is run a second time before it counts as failed: LeakSanitizer's own tracer now and
# then crashes at exit under Mesa's threads ("LeakSanitizer has encountered a fatal error"),
# while a real report repeats.
env "${sanitizer_env[@]}" ctest --test-dir "$build" --output-on-failure -j"$jobs" --timeout 900 --repeat until-pass:2

# Matches: level 1, 2, ... in turn, each with seeds 1, 2, ...
levels=$(find "$root/assets/levels" -name 'level*.txt' | wc -l)
logs="$build/match-logs"
rm -rf "$logs" && mkdir -p "$logs"
play() {  # level seed
  local status=0
  "$NC_GAME" --headless --level "$1" --seed "$2" --autoplay >/dev/null 2>"$NC_LOGS/level$1-seed$2.txt" || status=$?
  if ((status > 1)); then echo "level $1 seed $2: exit status $status"; return 1; fi
  rm -f "$NC_LOGS/level$1-seed$2.txt"
}
export -f play
export NC_GAME="$build/src/app/nightchase" NC_LOGS="$logs"
failed=0
for ((i = 0; i < matches; ++i)); do echo "$((i % levels + 1)) $((i / levels + 1))"; done |
  env "${sanitizer_env[@]}" xargs -P "$jobs" -n 2 bash -c 'play "$0" "$1"' || failed=1
if ((failed)); then
  echo "sanitizer matches: findings, the reports are in $logs" >&2
  exit 1
fi
echo "sanitizer matches: $matches played over $levels levels, no findings"
