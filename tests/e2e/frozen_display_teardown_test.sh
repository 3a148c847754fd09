#!/usr/bin/env bash
# A termination signal ends the program with status 0 within 2 s while its X server has
# stopped answering under its window: the window is up, the server is frozen (SIGSTOP), and
# one termination signal (SIGTERM, SIGINT, SIGHUP) is sent, once. The message loop may never
# read it (its thread waits for the frozen server), and the teardown that follows waits for
# the server's answers: neither holds the end. Each signal once as the program is started,
# and once started by a launcher that blocks and ignores the three signals (the program
# inherits that mask and those dispositions through exec).
# Usage: frozen_display_teardown_test.sh PROGRAM OUTPUT_DIR
set -uo pipefail
source "$(dirname "$0")/x11-session.sh"
take_program_and_folder "$1" "$2"
ulimit -c unlimited
start_freezable_x11_session || exit 1

# A launcher that runs the program with the three termination signals blocked and ignored.
deaf_launcher=(python3 -c 'import os, signal, sys
deaf = {signal.SIGTERM, signal.SIGINT, signal.SIGHUP}
for s in deaf:
    signal.signal(s, signal.SIG_IGN)
signal.pthread_sigmask(signal.SIG_BLOCK, deaf)
os.execv(sys.argv[1], sys.argv[1:])')
ended() { x11_session_gone "$pid"; }

for launcher in plain deaf; do
    for signal in TERM INT HUP; do
        dir=$top/$launcher-$signal
        rm -rf "$dir"
        mkdir -p "$dir"
        if [[ $launcher == deaf ]]; then
            start=("${deaf_launcher[@]}" "$program")
            how="SIG$signal from a launcher that blocks and ignores it"
        else
            start=("$program")
            how="SIG$signal"
        fi
        start_program_in "$dir" "${start[@]}"
        wait_until 60 shows_window || { echo "FAILED: $how: no window"; exit 1; }
        kill -STOP "$server"
        sent=${EPOCHREALTIME/./}
        kill "-$signal" "$pid"
        wait_until 10 ended
        expect "$how with the server frozen under the window: the program ends" "$?" 0
        took=$(((${EPOCHREALTIME/./} - sent) / 1000))
        expect "$how with the server frozen under the window: ended within 2 s (took $took ms)" \
            "$((took <= 2000))" 1
        await_program_end 1
        kill -CONT "$server"
        expect_clean_end "$how with the server frozen under the window" "$dir"
    done
done
exit $((failures > 0))
