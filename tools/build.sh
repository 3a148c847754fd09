#!/usr/bin/env bash
# Installs what the build needs, configures build/ once (the default preset) and builds.
#   build.sh                  the program only, without the tests (tools/run.sh)
#   build.sh --with-tests     the program, the default build's tests, the benchmarks (tools/test.sh)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="$root/build"
if [[ ${1:-} == --with-tests ]]; then
    "$root/tools/install-deps.sh" run test
    # The default build's share of the tests (the arithmetic's unit tests and the desktop tests;
    # the sanitizer build has the window's), in batches (unity build), and the benchmarks.
    if [[ ! -f "$build/build.ninja" ]]; then
        cmake --preset default -S "$root" -DQUINDREL_BUILD_BENCHMARKS=ON
    elif [[ $(grep -cE '^QUINDREL_(BUILD_TESTS|BUILD_BENCHMARKS|UNITY_BUILD):BOOL=ON|^QUINDREL_WINDOW_TESTS:BOOL=OFF' \
        "$build/CMakeCache.txt") != 4 ]]; then
        cmake -S "$root" -B "$build" -DQUINDREL_BUILD_TESTS=ON -DQUINDREL_BUILD_BENCHMARKS=ON \
            -DQUINDREL_UNITY_BUILD=ON -DQUINDREL_WINDOW_TESTS=OFF
    fi
    cmake --build "$build"
else
    "$root/tools/install-deps.sh" run
    if [[ ! -f "$build/build.ninja" ]]; then
        cmake --preset default -S "$root" -DQUINDREL_BUILD_TESTS=OFF
    fi
    cmake --build "$build" --target quindrel
fi
