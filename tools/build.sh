#!/usr/bin/env bash
# Installs what the build needs, configures build/ once (the default preset) and builds.
#   build.sh                  the program only, without the tests (tools/run.sh)
#   build.sh --with-tests     everything, tests and benchmarks included (tools/test.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
if [[ ${1:-} == --with-tests ]]; then
    "$root/tools/install-deps.sh" run test
    if [[ ! -f "$build/build.ninja" ]]; then
        cmake --preset default -S "$root" -DQUINDREL_BUILD_BENCHMARKS=ON
    elif [[ $(grep -cE '^QUINDREL_BUILD_(TESTS|BENCHMARKS):BOOL=ON' "$build/CMakeCache.txt") != 2 ]]; then
        cmake -S "$root" -B "$build" -DQUINDREL_BUILD_TESTS=ON -DQUINDREL_BUILD_BENCHMARKS=ON
    fi
    cmake --build "$build"
else
    "$root/tools/install-deps.sh" run
    if [[ ! -f "$build/build.ninja" ]]; then
        cmake --preset default -S "$root" -DQUINDREL_BUILD_TESTS=OFF
    fi
    cmake --build "$build" --target quindrel
fi
