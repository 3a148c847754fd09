#!/usr/bin/env bash
# Builds everything and runs every test: the main build, then the sanitizer build of the core.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/build.sh"
(cd "$root/build" && ctest --output-on-failure)

asan="$root/build/asan"
if [[ ! -f "$asan/build.ninja" ]]; then
    cmake -S "$root" -B "$asan" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DQUINDREL_SANITIZE=ON
fi
cmake --build "$asan"
(cd "$asan" && ctest --output-on-failure)
