#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (into build-fuzz/ or $FUZZ_BUILD) and fuzzes the
# number text operations for the given number of seconds (default 60).
#   tools/fuzz.sh [SECONDS] [extra libFuzzer options...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
shift || true
build=${FUZZ_BUILD:-$root/build-fuzz}
if [[ ! -f "$build/build.ninja" ]]; then
    cmake -S "$root/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_COMPILER=clang++
fi
cmake --build "$build"
corpus="$root/fuzz/corpus-run"
mkdir -p "$corpus"
"$build/bin/number_text_fuzzer" -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -dict="$root/fuzz/number.dict" \
    "$@" "$corpus" "$root/fuzz/seeds"
