#!/usr/bin/env bash
# Fuzzing: builds the libFuzzer targets of fuzz/ with AddressSanitizer and UBSan into
# build-asan/ (clang; the sanitizer suite shares it), seeds each from the files of assets/
# it reads, runs each for NC_FUZZ_SECONDS (60 by default, as many at once as there are
# cores) and reports its executions and findings. Inputs that broke a target are kept in
# build-asan/findings/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${NC_SANITIZE_BUILD_DIR:-$root/build-asan}"
seconds="${NC_FUZZ_SECONDS:-60}"
"$root/scripts/sanitizer/configure.sh" "$build"
cmake --build "$build" -j"$(nproc)" --target fuzzers

assets="$root/assets"
seeds() {  # target: the asset files it starts from
  case "$1" in
    fuzz_scene_file) find "$assets/scenes" "$assets/Templates" "$assets/ui" -name '*.json' ;;
    fuzz_level_map) find "$assets/levels" -name '*.txt' ;;
    fuzz_animator) find "$assets/animators" -name '*.json' ;;
    fuzz_record_store) find "$assets" -name '*.json' -size -8k ;;
    fuzz_country_answer) find "$assets/Settings" -name 'country.json' ;;
  esac
}

run_target() {  # target
  local target="$1" corpus="$build/corpus/$1" findings="$build/findings/$1" log="$build/fuzz-logs/$1.txt"
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  seeds "$target" | while read -r f; do cp "$f" "$corpus/seed-$(basename "$f")"; done
  local status=0
  (cd "$findings" && ASAN_OPTIONS="exitcode=86" UBSAN_OPTIONS="print_stacktrace=1" \
    "$build/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "$corpus") >"$log" 2>&1 || status=$?
  local execs
  execs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo 0)
  local found
  found=$(find "$findings" -type f | wc -l)
  echo "$target: $execs executions in ${seconds} s, $found findings (exit $status)"
  ((status == 0 && found == 0))
}

targets=(fuzz_scene_file fuzz_level_map fuzz_animator fuzz_record_store fuzz_clipboard_code fuzz_country_answer
  fuzz_user_name fuzz_net_message)
results="$build/fuzz-logs/summary.txt"
mkdir -p "$(dirname "$results")" && : >"$results"
export -f run_target seeds
export build seconds assets
failed=0
printf '%s\n' "${targets[@]}" | xargs -P "$(nproc)" -I{} bash -c 'run_target {} >> "'"$results"'"' || failed=1
sort "$results"
if ((failed)); then
  echo "fuzzing: findings; the inputs are in $build/findings, the logs in $build/fuzz-logs" >&2
  exit 1
fi
echo "fuzzing: no findings"
