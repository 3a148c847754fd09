#!/usr/bin/env bash
# The start holds against what a launcher leaves it: the standard descriptors 0, 1 and 2 closed
# (with XDG_RUNTIME_DIR unset, so that the toolkit has a warning to write as it starts), and a
# limit of open files too low for the toolkit. The window shows and SIGTERM ends the program
# with status 0 (nothing written into its X connection, which would take descriptor 2
# otherwise); a soft limit of 9 is raised to the hard limit; a hard limit of 9 is refused with
# one line and status 1.
# Usage: start_limits_test.sh PROGRAM OUTPUT_DIR
set -uo pipefail
source "$(dirname "$0")/x11-session.sh"
take_program_and_folder "$1" "$2"
ulimit -c unlimited
start_x11_session || exit 1

shows_then_ends() { # NAME
    wait_until 60 shows_window
    expect "$1: the window shows" "$?" 0
    kill -TERM "$pid" 2>/dev/null
    await_program_end 30
    expect "$1: exit status after SIGTERM" "$status" 0
}

name="standard descriptors closed, XDG_RUNTIME_DIR unset"
dir=$top/closed-descriptors
mkdir -p "$dir"
(cd "$dir" && exec env -u XDG_RUNTIME_DIR QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null \
    "$program" <&- >&- 2>&-) &
pid=$!
x11_session_track "$pid"
shows_then_ends "$name"

name="a soft limit of 9 open files"
dir=$top/soft-limit
mkdir -p "$dir"
(cd "$dir" && ulimit -Sn 9 && exec env QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null \
    "$program") >"$dir/stdout.log" 2>"$dir/stderr.log" &
pid=$!
x11_session_track "$pid"
shows_then_ends "$name"
expect "$name: nothing on standard error" "$(cat "$dir/stderr.log")" ""

name="a hard limit of 9 open files"
dir=$top/hard-limit
mkdir -p "$dir"
(cd "$dir" && ulimit -n 9 && exec env QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null \
    timeout 60 "$program") >"$dir/stdout.log" 2>"$dir/stderr.log"
expect "$name: exit status" "$?" 1
expect "$name: the one line" \
    "$(grep -c '^quindrel: cannot open its window: the limit of open files is 9 ' "$dir/stderr.log")/$(wc -l <"$dir/stderr.log")" 1/1
expect "$name: no core file" "$(core_files "$dir")" 0
exit $((failures > 0))
