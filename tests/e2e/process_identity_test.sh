#!/usr/bin/env bash
# The X session's bookkeeping of the processes it ends knows each by its number and its start
# time: a process that has ended and been reaped frees its number, which a new process may get at
# once on a busy machine. Such a newcomer counts as the tracked process's end and is never
# signalled; the tracked process itself is still ended and reaped.
set -uo pipefail
source "$(dirname "$0")/../../tools/x11-session.sh"
failures=0
check() { # description actual expected
    if [[ $2 == "$3" ]]; then
        echo "ok: $1"
    else
        echo "FAILED: $1: got [$2], expected [$3]"
        failures=$((failures + 1))
    fi
}

# A process that is not this shell's child stands for the newcomer: it is given the tracked
# number's record with another start time.
newcomer=$(sleep 600 >/dev/null 2>&1 & echo $!)
x11_session_track "$newcomer"
x11_session_gone "$newcomer"
check "a running tracked process has not ended" "$?" 1
X11_SESSION_STARTED[$newcomer]=$((X11_SESSION_STARTED[$newcomer] + 1))
x11_session_gone "$newcomer"
check "a newcomer with a tracked process's number counts as its end" "$?" 0
x11_session_end_process "$newcomer"
kill -0 "$newcomer" 2>/dev/null
check "the newcomer is not signalled" "$?" 0
kill -KILL "$newcomer" 2>/dev/null

sleep 600 &
child=$!
x11_session_track "$child"
x11_session_end_process "$child"
x11_session_gone "$child"
check "the tracked process itself is ended" "$?" 0
kill -0 "$child" 2>/dev/null
check "and reaped" "$?" 1

((failures == 0)) || { echo "$failures check(s) failed"; exit 1; }
echo "all checks passed"
