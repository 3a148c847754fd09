#!/usr/bin/env bash
# The display ends under the running program: the compositor (the program running natively on
# Wayland) or Xwayland (the program running through it) is killed. The program must end
# cleanly: no signal death and no core file, a status from 1 to 125, and one line on standard
# error saying what happened.
# usage: display_ends_test.sh compositor|xwayland PROGRAM
# Run it in tools/wayland-session.sh (with --xwayland for xwayland).
set -uo pipefail
what=$1
program=$2
work=$(mktemp -d)
pid=
cleanup() {
    [[ -n $pid ]] && kill "$pid" 2>/dev/null
    [[ -n $pid ]] && wait "$pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
check() { # check CONDITION_STATUS MESSAGE
    if (($1 == 0)); then echo "ok: $2"; else echo "FAIL: $2"; failures=$((failures + 1)); fi
}
source "$(dirname "$0")/../../tools/wait-until.sh"

case $what in
compositor) [[ -z ${DISPLAY:-} ]] || { echo "run it without Xwayland" >&2; exit 2; } ;;
xwayland) [[ -n ${DISPLAY:-} ]] || { echo "run it with Xwayland" >&2; exit 2; } ;;
*) echo "usage: $0 compositor|xwayland PROGRAM" >&2; exit 2 ;;
esac

# Started in its own directory with core files allowed, so that a crash would leave one there.
# Natively its Wayland protocol log shows when its window is up; the lines on standard error
# that are not part of that log are its own.
cd "$work" || exit 1
ulimit -c unlimited
if [[ $what == compositor ]]; then
    WAYLAND_DEBUG=1 "$program" 2>"$work/stderr" &
    pid=$!
    # The first picture of the window handed to the compositor.
    shown() { grep -qE -- '-> wl_surface[@#][0-9]+\.attach\(wl_buffer[@#]' "$work/stderr"; }
else
    "$program" 2>"$work/stderr" &
    pid=$!
    shown() { xdotool search --onlyvisible --pid "$pid" >/dev/null 2>&1; }
fi
wait_until 30 shown
check $? "the program shows its window"

# What it says from here on is about the end.
lines_before=$(wc -l <"$work/stderr")
if [[ $what == compositor ]]; then
    kill -KILL "$WESTON_PID"
else
    xwayland_pid=$(pgrep -P "$WESTON_PID" -x Xwayland)
    kill -KILL "$xwayland_pid"
fi
wait_until 30 eval '! kill -0 "$pid" 2>/dev/null'
check $? "the program ends when the $what ends"
status=0
wait "$pid" || status=$?
pid=
check $((status < 1 || status > 125)) "it ends with a status from 1 to 125 (ended with $status)"
cores=$(find "$work" -maxdepth 1 -name 'core*' | wc -l)
check "$cores" "it leaves no core file"
message=$(tail -n +$((lines_before + 1)) "$work/stderr" | grep -vE '^\[ *[0-9.]+\] ')
[[ $(printf '%s\n' "$message" | grep -c .) == 1 ]]
check $? "it says what happened in one line: $(printf '%s' "$message" | head -3)"
exit $((failures > 0))
