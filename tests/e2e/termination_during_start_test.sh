#!/usr/bin/env bash
# A termination signal (SIGTERM, SIGINT, SIGHUP: the session ends, an interrupt) at any moment
# of the start ends the program as closing its window does: status 0, nothing on standard
# error, no core file. The start is timed from the moment the program has its second thread (its
# termination watcher, started on main's first line: a program that has got that far runs its
# own code, the loader and the libraries' start are behind it, and no program can take a signal
# before its own code runs) to its window, once,
# measured first. Each signal is sent at eight moments spread over that span, and once the window
# shows.
# Usage: termination_during_start_test.sh PROGRAM OUTPUT_DIR
set -uo pipefail
source "$(dirname "$0")/x11-session.sh"
take_program_and_folder "$1" "$2"
ulimit -c unlimited

X11_SESSION_WM=none start_x11_session || exit 1
runs_main() {
    local threads=(/proc/"$pid"/task/*)
    ((${#threads[@]} >= 2))
}
# A tight poll, as the moment matters to the millisecond; bounded like wait_until.
await_main() {
    local deadline=$((SECONDS + 60))
    until runs_main; do
        ((SECONDS < deadline)) || { echo "FAILED: the program's main never ran"; exit 1; }
    done
}

# How long the start takes here, in milliseconds (slower under the sanitizers).
WORKDIR=$top/measured
mkdir -p "$WORKDIR"
start_program_in "$WORKDIR" "$program"
await_main
began=${EPOCHREALTIME/./}
wait_until 60 shows_window || { echo "FAILED: no window"; exit 1; }
span=$(((${EPOCHREALTIME/./} - began) / 1000))
kill -TERM "$pid"
await_program_end 60
echo "the window showed $span ms after the program's main began"

for signal in TERM INT HUP; do
    for ((i = 1; i <= 9; i++)); do
        WORKDIR=$top/$signal-$i
        rm -rf "$WORKDIR"
        mkdir -p "$WORKDIR"
        start_program_in "$WORKDIR" "$program"
        if ((i <= 8)); then
            ms=$((span * (i - 1) / 8))
            await_main
            # The moment of the signal is what this case is about: it is not a wait for anything.
            sleep "$(printf 0.%03d "$ms")"
            when="$ms ms after main began"
        else
            wait_until 60 shows_window
            when="with the window showing"
        fi
        kill "-$signal" "$pid"
        await_program_end 60
        expect_clean_end "SIG$signal $when" "$WORKDIR"
    done
done
exit $((failures > 0))
