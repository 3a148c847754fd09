#!/usr/bin/env bash
# The Wayland compositor dies while the program starts natively on it: killed at moments from
# 10 to 150 ms after the program was started, each time in a compositor of its own. Whatever the
# program was doing, it ends with one line of its own on standard error, status 2 (the display
# was lost) or, when the compositor was gone before the program reached it, status 1; never with
# the toolkit's message, never twice, never by a signal, never with a core file. A warning the
# toolkit logs under one of its categories on the way (Qt 6.11's "qt.qpa.wayland: There are no
# outputs", when the compositor dies between its greeting and its outputs) may come before the
# program's line; the end is the program's.
# usage: compositor_dies_during_start_test.sh PROGRAM     (it starts the compositors itself)
# usage: compositor_dies_during_start_test.sh --try MS PROGRAM   (one try, inside a session)
set -uo pipefail
here=$(dirname "$0")
session=$here/../../tools/wayland-session.sh
source "$here/../../tools/wait-until.sh"

if [[ $1 == --try ]]; then
    ms=$2
    program=$3
    work=$(mktemp -d)
    cd "$work" || exit 1
    ulimit -c unlimited
    QT_QPA_PLATFORM=wayland "$program" 2>"$work/stderr" &
    pid=$!
    # The moment of the kill is what this case is about: it is not a wait for anything.
    sleep "$(printf 0.%03d "$ms")"
    kill -KILL "$WESTON_PID"
    gone() { ! kill -0 "$pid" 2>/dev/null; }
    wait_until 60 gone || kill -KILL "$pid"
    status=0
    wait "$pid" || status=$?
    said=$(cat "$work/stderr")
    # The program's own lines: all but the toolkit's category warnings.
    own=$(grep -v '^qt\.[a-z.]*: ' "$work/stderr")
    lines=$(grep -c . <<<"$own")
    cores=$(find "$work" -maxdepth 1 -name 'core*' | wc -l)
    rm -rf "$work"
    expected_start="quindrel: lost the connection to the Wayland display"
    ((status == 1)) && expected_start="quindrel: cannot open its window: no display server answers"
    if [[ ($status == 1 || $status == 2) && $lines == 1 && ${own:0:${#expected_start}} == "$expected_start" &&
        $cores == 0 ]]; then
        echo "ok: killed after $ms ms: status $status, one line of its own"
        exit 0
    fi
    echo "FAILED: killed after $ms ms: status $status, $cores core files, said: $said"
    exit 1
fi

program=$1
failures=0
for ms in 10 24 38 52 66 80 94 108 122 136 150; do
    "$session" bash "$0" --try "$ms" "$program" 2>/dev/null
    case $? in
    0) ;;
    77) echo "SKIP: no Wayland compositor to start"; exit 77 ;;
    *) failures=$((failures + 1)) ;;
    esac
done
exit $((failures > 0))
