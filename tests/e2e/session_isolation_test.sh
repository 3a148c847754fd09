#!/usr/bin/env bash
# What a test finds on its X display is its own: a window counts as the program's only when it
# is the program's (another program's window of the same name on that display does not), and a
# new server does not take the number of one that was just killed, to which a program of the
# test that killed it may still be about to connect. A number another server holds makes the
# session draw another, and the session's first process is then the server that answers, not
# the one that could not start.
# Usage: session_isolation_test.sh PROGRAM OUTPUT_DIR
set -uo pipefail
program=$1
top=$2
mkdir -p "$top"
WORKDIR=$top
source "$(dirname "$0")/x11-session.sh"

X11_SESSION_WM=none start_x11_session || exit 1
QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null "$program" \
    >"$top/stdout.log" 2>"$top/stderr.log" &
pid=$!
x11_session_track "$pid"
wait_until 60 shows_window
expect "the program's own window counts" "$?" 0
program_pid=$pid
sleep 600 &
pid=$!
x11_session_track "$pid"
shows_window
expect "another program's window of the same name does not count" "$?" 1
pid=$program_pid

first=$DISPLAY
kill -KILL "${X11_SESSION_PIDS[0]}"
x11_session_stop
X11_SESSION_WM=none start_x11_session || exit 1
[[ $DISPLAY != "$first" ]]
expect "a new server takes another number than the one just killed ($first, then $DISPLAY)" "$?" 0
x11_session_stop

# Another server holds the number the session draws first, without its lock file: the
# session's first Xvfb ends at once, and the next number is drawn (bash's RANDOM, seeded).
RANDOM=4242
taken=$((100 + (RANDOM * 32768 + RANDOM) % 30000))
Xvfb ":$taken" -nolisten tcp >"$top/other-xvfb.log" 2>&1 &
other=$!
wait_until 60 test -S "/tmp/.X11-unix/X$taken" || { echo "FAILED: the other server did not start"; exit 1; }
rm -f "/tmp/.X$taken-lock"
RANDOM=4242
X11_SESSION_WM=none start_x11_session || { kill "$other"; exit 1; }
[[ $DISPLAY != ":$taken" ]]
expect "the session draws another number than the one held ($DISPLAY, :$taken held)" "$?" 0
kill -KILL "${X11_SESSION_PIDS[0]}"
wait_until 30 eval '! xdpyinfo >/dev/null 2>&1'
expect "the session's first process is its server (killing it ends $DISPLAY)" "$?" 0
kill "$other"
wait "$other"
exit $((failures > 0))
