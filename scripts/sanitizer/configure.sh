#!/usr/bin/env bash
# Configures the one build that the sanitizer suite and the fuzz targets share: clang with
# AddressSanitizer and UBSan, libFuzzer's coverage hooks in the libraries, light debug
# information (line tables are all a report needs, and they build much faster).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="$1"
"$root/scripts/install-deps.sh"
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -gline-tables-only -DNDEBUG" \
  -DNC_SANITIZE=ON -DNC_FUZZ=ON >/dev/null
