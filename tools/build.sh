#!/usr/bin/env bash
# Installs what the build needs, configures build/ once (the default preset) and builds.
#   build.sh                  the program only, without the tests (tools/run.sh)
#   build.sh --with-tests     everything, tests included (tools/test.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
if [[ ${1:-} == --with-tests ]]; then
    "$root/tools/install-deps.sh" run test
    if [[ ! -f "$build/build.ninja" ]]; then
        cmake --preset default -S "$root"
    elif grep -q '^QUINDREL_BUILD_TESTS:BOOL=OFF' "$build/CMakeCache.txt"; then
        cmake -S "$root" -B "$build" -DQUINDREL_BUILD_TESTS=ON
    fi
    cmake --build "$build"
else
    "$root/tools/install-deps.sh" run
    if [[ ! -f "$build/build.ninja" ]]; then
        cmake --preset default -S "$root" -DQUINDREL_BUILD_TESTS=OFF
    fi
    cmake --build "$build" --target quindrel
fi
