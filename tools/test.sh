#!/usr/bin/env bash
# Builds and tests twice, and runs every test once, in the build where it finds the most: the
# default build (optimised, as packaged; the benchmarks built too, so that they keep building)
# with the arithmetic's unit tests, the desktop tests and the side-by-side scripts on X11, then
# the sanitizer build (AddressSanitizer and UndefinedBehaviorSanitizer over the whole program)
# with every unit, widget and end-to-end test (its test preset); docs/testing.md has the table. Tests run side by side, one per core, the longest first. Says how long
# each phase took.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
# One test per core; CTEST_PARALLEL_LEVEL sets fewer on a shared machine.
jobs=${CTEST_PARALLEL_LEVEL:-$(nproc)}
started=$SECONDS
phase_done() {
    local took=$((SECONDS - started))
    printf 'test.sh: %s in %d:%02d\n' "$1" $((took / 60)) $((took % 60))
    started=$SECONDS
}

"$root/tools/install-deps.sh" run test
phase_done "packages"
"$root/tools/build.sh" --with-tests
phase_done "configure and build"
(cd "$root/build" && ctest --output-on-failure -j "$jobs")
phase_done "tests"

# The presets give the sanitizer build its flags and the sanitizers their options, also for
# the test listing done while building.
cd "$root"
if [[ ! -f build/asan/build.ninja ]]; then
    cmake --preset sanitize
fi
cmake --build --preset sanitize
phase_done "sanitizer configure and build"
ctest --preset sanitize -j "$jobs"
phase_done "sanitizer tests"
