#!/usr/bin/env bash
# A termination signal ends the program with status 0 while its teardown waits for an X server
# that has stopped answering: the window is up, the server is frozen (SIGSTOP), and a
# termination signal (SIGTERM, SIGINT, SIGHUP) ends the message loop; the teardown that follows
# waits for the frozen server's answers, and the same signal, sent again until the program has
# ended (as a session that ends keeps asking), ends it there: the teardown does not hold it.
# Usage: frozen_display_teardown_test.sh PROGRAM OUTPUT_DIR
set -uo pipefail
program=$1
top=$2
mkdir -p "$top"
WORKDIR=$top
source "$(dirname "$0")/x11-session.sh"
ulimit -c unlimited
start_freezable_x11_session || exit 1

# Sends the signal once more unless the program has ended.
ended_or_asked_again() { # SIGNAL
    x11_session_gone "$pid" && return 0
    kill "-$1" "$pid" 2>/dev/null
    return 1
}

for signal in TERM INT HUP; do
    dir=$top/$signal
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null \
        exec "$program") >"$dir/stdout.log" 2>"$dir/stderr.log" &
    pid=$!
    x11_session_track "$pid"
    wait_until 60 shows_window || { echo "FAILED: SIG$signal: no window"; exit 1; }
    kill -STOP "$server"
    kill "-$signal" "$pid"
    wait_until 10 ended_or_asked_again "$signal"
    expect "SIG$signal with the server frozen under the window: the program ends" "$?" 0
    await_program_end 1
    kill -CONT "$server"
    expect "SIG$signal with the server frozen under the window: exit status" "$status" 0
    expect "SIG$signal with the server frozen under the window: nothing on standard error" "$(cat "$dir/stderr.log")" ""
    expect "SIG$signal with the server frozen under the window: no core file" "$(find "$dir" -maxdepth 1 -name 'core*' | wc -l)" 0
done
exit $((failures > 0))
