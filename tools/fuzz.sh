#!/usr/bin/env bash
# Builds the libFuzzer targets in the fuzz build (cmake --preset fuzz: clang, build-fuzz/) and
# fuzzes the number text operations for the given number of seconds (default 60).
#   tools/fuzz.sh [SECONDS] [extra libFuzzer options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
cd "$root"
if [[ ! -f build-fuzz/build.ninja ]]; then
    cmake --preset fuzz
fi
cmake --build --preset fuzz --target number_text_fuzzer
corpus="$root/fuzz/corpus-run"
mkdir -p "$corpus"
build-fuzz/bin/number_text_fuzzer -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -dict="$root/fuzz/number.dict" \
    "$@" "$corpus" "$root/fuzz/seeds"
