#!/usr/bin/env bash
# A termination signal (SIGTERM, SIGINT, SIGHUP) ends the program with status 0 and nothing on
# standard error while its start waits for an X server that has stopped answering (the server
# is frozen with SIGSTOP before the program starts, so the program's connection waits for the
# server's first answer): the signal does not wait for the message loop, which never comes.
# Without a signal, the program ends by itself with status 1 and its one line that the display
# does not answer.
# Usage: frozen_display_start_test.sh PROGRAM OUTPUT_DIR
set -uo pipefail
source "$(dirname "$0")/x11-session.sh"
take_program_and_folder "$1" "$2"
ulimit -c unlimited
start_freezable_x11_session || exit 1

# The program's first socket is its connection to the display (there is no session bus to ask).
connected() { (($(program_sockets) >= 1)); }
ended() { x11_session_gone "$pid"; }

for signal in TERM INT HUP; do
    dir=$top/$signal
    rm -rf "$dir"
    mkdir -p "$dir"
    kill -STOP "$server"
    start_program_in "$dir" "$program"
    wait_until 30 connected || echo "note: SIG$signal: the program did not connect"
    kill "-$signal" "$pid"
    wait_until 5 ended
    expect "SIG$signal while the server is frozen: the program ends" "$?" 0
    await_program_end 1
    kill -CONT "$server"
    expect_clean_end "SIG$signal while the server is frozen" "$dir"
done
dir=$top/no-signal
rm -rf "$dir"
mkdir -p "$dir"
kill -STOP "$server"
start_program_in "$dir" "$program"
await_program_end 60
kill -CONT "$server"
expect "the server frozen, no signal: exit status" "$status" 1
expect "the server frozen, no signal: the one line" \
    "$(grep -c "^quindrel: cannot open its window: the X display \"$DISPLAY\" (DISPLAY) took the connection and does not answer within" "$dir/stderr.log")/$(wc -l <"$dir/stderr.log")" 1/1
exit $((failures > 0))
