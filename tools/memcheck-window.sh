#!/usr/bin/env bash
# Starts the window program under valgrind's memcheck (tools/valgrind-memcheck.sh) on a
# private desktop, waits until its window shows, closes it the way a user does (Alt+F4
# through the window manager) and checks that memcheck found no error and no definite or
# possible leak.
#
# usage: tools/memcheck-window.sh [PROGRAM]     (default: build/bin/quindrel)
# Exit status 0 when clean; the full memcheck log is kept in the file it names.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
program=${1:-$here/../build/bin/quindrel}
log=${MEMCHECK_LOG:-$(mktemp /tmp/memcheck-window.XXXXXX.log)}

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
xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
status=0
timeout 120 tail --pid="$pid" -f /dev/null || { kill "$pid"; echo "FAIL: the program did not end after Alt+F4" >&2; }
wait "$pid" || status=$?
if ((status == 99)); then
    echo "FAIL: memcheck reported errors or leaks" >&2
elif ((status != 0)); then
    echo "FAIL: the program exited with status $status" >&2
fi
exit "$status"
