#!/usr/bin/env bash
# Runs chosen tests ROUNDS times in a row with BUSY processes per core spinning beside them, and
# prints how often each test failed. Not part of the normal test command: it is for finding
# tests that depend on timing (a test that passes here only sometimes is a flaky test).
#
# usage: tools/stress-x11-tests.sh [-n ROUNDS] [-k BUSY] [-b BUILD] [-R REGEX] [-L LABEL] [-j JOBS]
#                                  [ROUNDS]
#   -n ROUNDS  how many times each test runs (default 30; also the lone argument)
#   -k BUSY    busy processes per core beside the tests (default 1; 0 for none)
#   -b BUILD   build folder (default build/, which has the desktop tests; build/asan for the
#              sanitizer build, which has the widget and end-to-end ones)
#   -R REGEX   regular expression of the test names, as ctest -R takes it (default: every test
#              on an X server or a Wayland compositor except the slow memcheck ones)
#   -L LABEL   only the tests with a label that matches, as ctest -L takes it (with -R: both)
#   -j JOBS    tests run side by side within a round, as ctest -j (default 1)
# STRESS_ROUNDS, STRESS_BUSY, STRESS_BUILD, STRESS_TESTS and STRESS_JOBS are the defaults of
# the options. A sanitizer build gets the sanitizer options of its preset.
# The ctest output of every round with a failure is kept in BUILD/stress/run-PID/round-N.log.
# Exit status 0 when nothing failed, 1 when a test failed, 2 on wrong arguments.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
rounds=${STRESS_ROUNDS:-30}
busy=${STRESS_BUSY:-1}
build=${STRESS_BUILD:-$here/../build}
pattern=${STRESS_TESTS:-'^(e2e_.*|styling_hint_on_x11|accessibility_over_atspi|window_matches_menu_entry|x?wayland_.*)$'}
jobs=${STRESS_JOBS:-1}
label=()
named=0
usage() {
    echo "usage: $0 [-n ROUNDS] [-k BUSY] [-b BUILD] [-R REGEX] [-L LABEL] [-j JOBS] [ROUNDS]" >&2
    exit 2
}
while getopts 'n:k:b:R:L:j:' option; do
    case $option in
    n) rounds=$OPTARG ;;
    k) busy=$OPTARG ;;
    b) build=$OPTARG ;;
    R) pattern=$OPTARG named=1 ;;
    L) label=(-L "$OPTARG") ;;
    j) jobs=$OPTARG ;;
    *) usage ;;
    esac
done
shift $((OPTIND - 1))
# A label without names chooses among all tests.
if ((${#label[@]} && !named)) && [[ -z ${STRESS_TESTS:-} ]]; then
    pattern=.
fi
(($# <= 1)) || usage
rounds=${1:-$rounds}
[[ $rounds =~ ^[1-9][0-9]*$ && $busy =~ ^[0-9]+$ && $jobs =~ ^[1-9][0-9]*$ ]] || usage
[[ -f $build/CTestTestfile.cmake ]] || { echo "$0: no build in $build" >&2; exit 2; }
build=$(cd "$build" && pwd)

mapfile -t tests < <(cd "$build" && ctest -N -R "$pattern" "${label[@]}" | sed -n 's/^ *Test *#[0-9]*: //p')
((${#tests[@]})) || { echo "$0: no test matches $pattern" >&2; exit 2; }

# The sanitizer preset's options for the sanitizers (CMakePresets.json), where the build has them.
if grep -q '^QUINDREL_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
fi

load=()
cleanup() {
    local p
    for p in "${load[@]}"; do kill "$p" 2>/dev/null; done
    for p in "${load[@]}"; do wait "$p" 2>/dev/null; done
}
trap cleanup EXIT
trap 'exit 130' INT TERM HUP
for _ in $(seq $((busy * $(nproc)))); do
    bash -c 'while :; do :; done' &
    load+=($!)
done

logs=$build/stress/run-$$
mkdir -p "$logs"
declare -A failed
for t in "${tests[@]}"; do failed[$t]=0; done
echo "$(date -u +%H:%M:%S) ${#tests[@]} tests in $build, $rounds rounds, ${#load[@]} busy" \
    "processes beside them ($busy per core), $jobs at a time"
for ((round = 1; round <= rounds; round++)); do
    log=$logs/round-$round.log
    (cd "$build" && ctest -R "$pattern" "${label[@]}" -j "$jobs" --output-on-failure) >"$log" 2>&1
    # ctest's summary names every test that did not pass: failed, timed out, not run (a newer
    # ctest puts the test's labels after it, as Debian 13's does).
    mapfile -t bad < <(sed -n '/^The following tests FAILED:/,$s/^[[:space:]]*[0-9]* - \(.*\) ([^()]*)\([[:space:]].*\)\{0,1\}$/\1/p' "$log")
    line="round $round:"
    if grep -q '^100% tests passed' "$log"; then
        line+=" all passed"
        rm -f "$log"
    elif ((${#bad[@]} == 0)); then
        bad=("ctest itself (see $log)") # it failed without naming a test
    fi
    for t in "${bad[@]}"; do
        failed[$t]=$((${failed[$t]:-0} + 1))
        line+=" F($t)"
    done
    echo "$(date -u +%H:%M:%S) $line"
done

echo "failures per test in $rounds rounds:"
for t in "${!failed[@]}"; do printf '  %-60s %d\n' "$t" "${failed[$t]}"; done | sort
total=0
for t in "${!failed[@]}"; do total=$((total + failed[$t])); done
echo "total failures: $total"
((total == 0))
