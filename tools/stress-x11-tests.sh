#!/usr/bin/env bash
# Runs the tests that use a private X server or Wayland compositor (end-to-end and desktop
# tests) ROUNDS times in a row, with one busy process per core beside them, and prints how often
# each test failed.
# Not part of the normal test command: it is for finding tests that depend on timing.
#
# usage: tools/stress-x11-tests.sh [ROUNDS]      (default 30; needs a build in build/)
# Environment: STRESS_TESTS   regular expression of the test names to run (default: every
#                             test on an X server or a Wayland compositor except the slow
#                             memcheck ones)
#              STRESS_BUILD   build directory (default: build/)
# The output of every failed run is kept in $STRESS_BUILD/stress/ROUND-TEST.log.
# Exit status 0 when nothing failed, 1 otherwise.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rounds=${1:-30}
build=${STRESS_BUILD:-$here/../build}
pattern=${STRESS_TESTS:-'^(e2e_.*|styling_hint_on_x11|accessibility_over_atspi|window_matches_menu_entry|x?wayland_.*)$'}
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "usage: $0 [ROUNDS]" >&2; exit 2; }
[[ -f $build/CTestTestfile.cmake ]] || { echo "$0: no build in $build" >&2; exit 2; }
build=$(cd "$build" && pwd)

mapfile -t tests < <(cd "$build" && ctest -N -R "$pattern" | sed -n 's/^ *Test *#[0-9]*: //p')
((${#tests[@]})) || { echo "$0: no test matches $pattern" >&2; exit 2; }

load=()
cleanup() {
    local p
    for p in "${load[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${load[@]}"; do wait "$p" 2>/dev/null; done
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
for _ in $(seq "$(nproc)"); do
    bash -c 'while :; do :; done' &
    load+=($!)
done

logs=$build/stress
mkdir -p "$logs"
declare -A failed
for t in "${tests[@]}"; do failed[$t]=0; done
echo "$(date -u +%H:%M:%S) ${#tests[@]} tests, $rounds rounds, ${#load[@]} busy processes beside them"
for ((round = 1; round <= rounds; round++)); do
    line="round $round:"
    for t in "${tests[@]}"; do
        if (cd "$build" && ctest -R "^${t}\$" --output-on-failure) >"$logs/current.log" 2>&1 &&
            grep -q '100% tests passed' "$logs/current.log"; then
            line+=" ."
        else
            failed[$t]=$((failed[$t] + 1))
            mv "$logs/current.log" "$logs/$round-$t.log"
            line+=" F($t)"
        fi
    done
    echo "$(date -u +%H:%M:%S) $line"
done
rm -f "$logs/current.log"

echo "failures per test in $rounds rounds:"
total=0
for t in "${tests[@]}"; do
    printf '  %-40s %d\n' "$t" "${failed[$t]}"
    total=$((total + failed[$t]))
done
echo "total failures: $total"
((total == 0))
