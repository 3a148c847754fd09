#!/usr/bin/env bash
# The X server ends while the program starts (no window manager, so nothing else holds the
# server up): killed at fifty moments spread over the time the program takes here from its
# start to its window (measured first, on a server that stays), the span in which it opens the
# display, builds its window and starts its loop. The program reaches the server by each form of
# display name in turn: the local ":N" and "unix/:N", and TCP "localhost:N" (where a server
# killed with requests of the program unread resets the connection). Whatever it was
# doing, it ends with one line of its own on standard error and status 2 (the display was lost)
# or, when the server was gone before the program reached it, status 1 (no display answers);
# never by a signal, never with a core file, never with the lines of the X library or the
# toolkit.
# Usage: display_dies_during_start_test.sh PROGRAM OUTPUT_DIR
set -uo pipefail
program=$1
top=$2
mkdir -p "$top"
WORKDIR=$top
source "$(dirname "$0")/x11-session.sh"
ulimit -c unlimited

lost_line() {
    echo "quindrel: lost the connection to the X display \"$display\" (DISPLAY); its display server has ended, so the window is gone"
}
names=(":%s" "unix/:%s" "localhost:%s")
# No session bus (an address nothing answers on): the start does not wait for one.
start_program() {
    display=$(printf "${names[$1]}" "${DISPLAY#:}")
    (cd "$WORKDIR" && exec env QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null \
        DISPLAY="$display" "$program") >"$WORKDIR/stdout.log" 2>"$WORKDIR/stderr.log" &
    pid=$!
    x11_session_track "$pid"
}
shows_window() {
    xdotool search --onlyvisible --pid "$pid" --name '^Quindrel V1\.0$' >/dev/null 2>&1
}

# How long the start takes here, in milliseconds (slower under the sanitizers).
WORKDIR=$top/measured
mkdir -p "$WORKDIR"
X11_SESSION_TCP=yes X11_SESSION_WM=none start_x11_session || exit 1
began=${EPOCHREALTIME/./}
start_program 0
wait_until 60 shows_window || { echo "FAILED: no window on a server that stays"; exit 1; }
span=$(((${EPOCHREALTIME/./} - began) / 1000))
stop_x11_session
echo "the window showed after $span ms"

lost=0
tries=0
moments=50
for ((i = 1; i <= moments; i++)); do
    ms=$((span * i / moments))
    tries=$((tries + 1))
    name=$((i % ${#names[@]}))
    WORKDIR=$top/after-$ms-ms
    rm -rf "$WORKDIR"
    mkdir -p "$WORKDIR"
    X11_SESSION_TCP=yes X11_SESSION_WM=none start_x11_session || exit 1
    server=${X11_SESSION_PIDS[0]}
    start_program "$name"
    # The moment of the kill is what this case is about: it is not a wait for anything.
    sleep "$(printf %d.%03d $((ms / 1000)) $((ms % 1000)))"
    kill -KILL "$server"
    wait "$server" 2>/dev/null
    x11_session_untrack "$server"
    await_program_end 60
    said=$(cat "$WORKDIR/stderr.log")
    case $status in
    2)
        lost=$((lost + 1))
        expect "killed after $ms ms on $display: the one line of a lost display" "$said" "$(lost_line)"
        ;;
    1)
        expect "killed after $ms ms on $display: the one line of no display" \
            "$(grep -c '^quindrel: cannot open its window: no display server answers' <<<"$said")/$(wc -l <<<"$said")" 1/1
        ;;
    *) expect "killed after $ms ms on $display: exit status 1 or 2 (stderr: $(head -c 300 <<<"$said"))" "$status" "1 or 2" ;;
    esac
    expect "killed after $ms ms on $display: no core file" "$(find "$WORKDIR" -maxdepth 1 -name 'core*' | wc -l)" 0
    stop_x11_session
done
echo "the display was lost during the start in $lost of $tries tries"
exit $((failures > 0))
