#!/usr/bin/env bash
# Builds everything and runs every test: the default build with all its tests, then the
# sanitizer build (AddressSanitizer and UndefinedBehaviorSanitizer over the whole program)
# with the unit, widget and end-to-end tests. Tests run side by side, one per core.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
"$root/tools/build.sh" --with-tests
(cd "$root/build" && ctest --output-on-failure -j "$jobs")

# The presets give the sanitizer build its flags and the sanitizers their options, also for
# the test listing done while building.
cd "$root"
if [[ ! -f build/asan/build.ninja ]]; then
    cmake --preset sanitize
fi
cmake --build --preset sanitize
ctest --preset sanitize -j "$jobs"
