#!/usr/bin/env bash
# Starts the window program under valgrind's memcheck (tools/valgrind-memcheck.sh) on a
# private desktop, waits until its window shows, closes it the way a user does (Alt+F4
# through the window manager) and checks that memcheck found no error and no definite or
# possible leak.
#
# usage: tools/memcheck-window.sh [PROGRAM]     (default: build/bin/quindrel)
# MEMCHECK_LOG names the log file, MEMCHECK_END_WAIT the seconds the program may take to end
# after Alt+F4 (120).
# Exit status 0 when clean, 99 when memcheck found an error or a leak, 1 when the window did not
# show or the program did not end after Alt+F4, 2 on a wrong MEMCHECK_END_WAIT, else the
# program's own; the full memcheck log is kept in the file it names.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-$here/../build/bin/quindrel}
log=${MEMCHECK_LOG:-$(mktemp /tmp/memcheck-window.XXXXXX.log)}
# How long the program may take to end after Alt+F4, in seconds.
end_wait=${MEMCHECK_END_WAIT:-120}
[[ $end_wait =~ ^[1-9][0-9]*$ ]] ||
    { echo "$0: MEMCHECK_END_WAIT is no whole number of seconds" >&2; exit 2; }

if [[ ${1:-} != --inside-session ]]; then
    "$here/desktop-session.sh" "$0" --inside-session "$program" "$log" && status=0 || status=$?
    if ((status != 0)); then
        sed -n '/^==[0-9]*== *$/,$p' "$log" | sed 's/^==[0-9]*== \{0,1\}//' | head -n 300
    fi
    grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|possibly lost' "$log" | sed 's/^==[0-9]*== *//'
    echo "memcheck log: $log"
    exit "$status"
fi

program=$2
log=$3
MEMCHECK_LOG=$log "$here/valgrind-memcheck.sh" "$program" &
pid=$!
window=$(timeout 120 xdotool search --sync --onlyvisible --pid "$pid" | head -n 1) || true
if [[ -z $window ]]; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" || true
    echo "FAIL: the window did not show under valgrind" >&2
    exit 1
fi
# The first paint, at valgrind's pace: the window shows more than its background colour.
painted() {
    (($(import -window "$window" -format '%k' info: 2>/dev/null || echo 0) > 8))
}
source "$here/x11-session.sh" # wait_until
wait_until 120 painted || echo "note: the window did not paint within 120 s" >&2
xdotool windowactivate --sync "$window"
# The window manager takes Alt+F4 by its key grab, from keys that come through the X server
# (the XTEST extension) to the window with the input focus. A key that xdotool is given a
# window for goes to that window by XSendEvent instead whenever the input focus is elsewhere at
# that moment, and the window manager never sees it: so the key is sent with no window, once
# the server's input focus is on the program's window (--sync waits for the active window that
# the window manager announces, which is its word, not the server's focus).
focused() {
    [[ $(xdotool getwindowfocus -f 2>/dev/null) == "$window" ]]
}
if ! wait_until 120 focused; then
    echo "FAIL: the window did not get the input focus (it has: $(xdotool getwindowfocus -f 2>&1))" >&2
    kill "$pid" 2>/dev/null || true
    wait "$pid" || true
    exit 1
fi
xdotool key --clearmodifiers alt+F4
status=0
ended=1
if ! timeout "$end_wait" tail --pid="$pid" -f /dev/null; then
    ended=0
    echo "FAIL: the program did not end after Alt+F4" >&2
    # What the desktop looked like: the program's windows, the active one, a picture.
    echo "active window: $(xdotool getactivewindow 2>&1); input focus: $(xdotool getwindowfocus -f 2>&1); Alt+F4 went to: $window" >&2
    for w in $(xdotool search --pid "$pid" 2>/dev/null); do
        echo "window $w: $(xdotool getwindowname "$w" 2>&1) $(xwininfo -id "$w" | grep -E 'Map State|geometry')" >&2
    done
    import -window root "${log%.log}-not-ended.png" 2>/dev/null &&
        echo "picture of the screen: ${log%.log}-not-ended.png" >&2
    kill "$pid" 2>/dev/null || true
fi
wait "$pid" || status=$?
if ((status == 99)); then
    echo "FAIL: memcheck reported errors or leaks" >&2
elif ((!ended)); then
    status=1
elif ((status != 0)); then
    echo "FAIL: the program exited with status $status" >&2
fi
exit "$status"
