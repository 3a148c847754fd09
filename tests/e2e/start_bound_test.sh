#!/usr/bin/env bash
# Every start ends within its bound: a session bus that answers the program's own question (the
# first connection) and then leaves every later connection unanswered (the toolkit's, its
# themes', its accessibility bridge's) holds the toolkit's start, and the program either shows
# its window or ends within its start bound (60 s) with status 1 and its one line; never a
# start that waits for ever. Under a GNOME desktop (whose theme asks the bus as the
# application object is made) and without one.
# Usage: start_bound_test.sh PROGRAM OUTPUT_DIR
set -uo pipefail
source "$(dirname "$0")/x11-session.sh"
take_program_and_folder "$1" "$2"
here=$(dirname "$0")
ulimit -c unlimited
start_x11_session || exit 1

bus_dir=$(mktemp -d)
dbus-daemon --session --nofork --address="unix:path=$bus_dir/real" >"$top/dbus-daemon.log" 2>&1 &
daemon=$!
socket_ready() { [[ -S $1 ]]; }
wait_until 30 socket_ready "$bus_dir/real" || exit 1
ended() { x11_session_gone "$pid"; }
shows_or_ends() { shows_window || ended; }

for desktop in "" XDG_CURRENT_DESKTOP=GNOME; do
    name="a bus that answers only its first connection${desktop:+, $desktop}"
    dir=$top/first-only${desktop:+-gnome}
    rm -rf "$dir"
    mkdir -p "$dir"
    rm -f "$bus_dir/first"
    python3 "$here/wedged_session_bus.py" "$bus_dir/first" "first:$bus_dir/real" >"$dir/bus.log" 2>&1 &
    bus=$!
    wait_until 30 socket_ready "$bus_dir/first" || exit 1
    # shellcheck disable=SC2086 # the desktop is a list of words
    (cd "$dir" && exec env $desktop DBUS_SESSION_BUS_ADDRESS="unix:path=$bus_dir/first" \
        QT_QPA_PLATFORM=xcb "$program") >"$dir/stdout.log" 2>"$dir/stderr.log" &
    pid=$!
    x11_session_track "$pid"
    began=$SECONDS
    wait_until 90 shows_or_ends
    expect "$name: the window shows or the program ends within the bound" "$?" 0
    echo "$name: after $((SECONDS - began)) s"
    if shows_window; then
        echo "note: $name: the window showed"
        kill -TERM "$pid"
        await_program_end 30
        expect "$name: exit status after SIGTERM" "$status" 0
    else
        await_program_end 5
        expect "$name: exit status" "$status" 1
        said=$(cat "$dir/stderr.log")
        expect "$name: the one line of the start bound" \
            "$(grep -c '^quindrel: cannot open its window: no window within 60 s of the start' <<<"$said")/$(wc -l <<<"$said")" 1/1
    fi
    kill "$bus" 2>/dev/null
    wait "$bus" 2>/dev/null
done
kill "$daemon" 2>/dev/null
rm -rf "$bus_dir"
exit $((failures > 0))
