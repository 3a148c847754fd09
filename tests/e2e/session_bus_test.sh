#!/usr/bin/env bash
# The window opens within seconds whatever the session bus does. The toolkit, its desktop themes
# (GNOME, KDE, GTK) and its accessibility bridge connect to the session bus while the application
# object is made and the window built, with waits of their own of 25 s. Cases: a bus that
# accepts and then says nothing (also behind an address that fails first in a list), one that
# authenticates and then never replies, an address where no bus is, and a real bus
# (dbus-daemon); the silent bus also under a GNOME and a KDE desktop and with the GTK platform
# theme. With a bus that does not answer the program starts without it and says so in one line;
# otherwise it says nothing. A termination signal while the start waits for such a bus ends the
# program with status 0 at once. Prints the time from the start to the window of each case.
# Usage: session_bus_test.sh PROGRAM OUTPUT_DIR
set -uo pipefail
program=$1
top=$2
mkdir -p "$top"
WORKDIR=$top
source "$(dirname "$0")/x11-session.sh"
here=$(dirname "$0")
start_x11_session || exit 1

bus_dir=$(mktemp -d)
bus_pids=()
end_buses() {
    local p
    for p in "${bus_pids[@]}"; do x11_session_end_process "$p"; done
    rm -rf "$bus_dir"
    x11_session_stop
}
trap end_buses EXIT

socket_ready() { [[ -S $1 ]]; }
for mode in silent slow; do
    python3 "$here/wedged_session_bus.py" "$bus_dir/$mode" "$mode" &
    bus_pids+=($!)
    wait_until 30 socket_ready "$bus_dir/$mode" || exit 1
done
dbus-daemon --session --nofork --address="unix:path=$bus_dir/real" >"$top/dbus-daemon.log" 2>&1 &
bus_pids+=($!)
wait_until 30 socket_ready "$bus_dir/real" || exit 1

without_bus() {
    echo "quindrel: the session bus at \"unix:path=$bus_dir/$1\" does not answer within 1000 ms; the window starts without it, so accessibility tools cannot reach it"
}
# name | session bus address | desktop (environment) | what the program says
silent=unix:path=$bus_dir/silent
after_none="unix:path=$bus_dir/none;$silent"
cases=(
    "silent bus|$silent||$(without_bus silent)"
    "silent bus on a GNOME desktop|$silent|XDG_CURRENT_DESKTOP=GNOME|$(without_bus silent)"
    "silent bus on a KDE desktop|$silent|XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5|$(without_bus silent)"
    "silent bus with the GTK theme|$silent|QT_QPA_PLATFORMTHEME=gtk3|$(without_bus silent)"
    "silent bus after a missing one|$after_none|XDG_CURRENT_DESKTOP=GNOME|quindrel: the session bus at \"$after_none\" does not answer within 1000 ms; the window starts without it, so accessibility tools cannot reach it"
    "bus that never replies|unix:path=$bus_dir/slow||$(without_bus slow)"
    "no bus|unix:path=$bus_dir/none||"
    "real bus|unix:path=$bus_dir/real||"
    "real bus on a GNOME desktop|unix:path=$bus_dir/real|XDG_CURRENT_DESKTOP=GNOME|"
)
shows_window() {
    xdotool search --onlyvisible --pid "$pid" --name '^Quindrel V1\.0$' >/dev/null 2>&1
}
for entry in "${cases[@]}"; do
    IFS='|' read -r name address desktop said <<<"$entry"
    WORKDIR=$top/${name// /-}
    rm -rf "$WORKDIR"
    mkdir -p "$WORKDIR"
    began=${EPOCHREALTIME/./}
    # shellcheck disable=SC2086 # the desktop is a list of words
    env $desktop DBUS_SESSION_BUS_ADDRESS="$address" QT_QPA_PLATFORM=xcb "$program" \
        >"$WORKDIR/stdout.log" 2>"$WORKDIR/stderr.log" &
    pid=$!
    x11_session_track "$pid"
    # Within seconds: the toolkit's own wait for a bus that never replies is 25 s.
    wait_until 10 shows_window
    expect "$name: the window opens within 10 s" "$?" 0
    echo "$name: the window showed after $(((${EPOCHREALTIME/./} - began) / 1000)) ms"
    kill -TERM "$pid"
    await_program_end 30
    expect "$name: the program ends with status 0" "$status" 0
    expect "$name: what it says" "$(cat "$WORKDIR/stderr.log")" "$said"
done

# A termination signal while the start waits for the silent bus (the program has its first
# sockets: its termination signal socket and its question to the bus) or the window is built.
sockets() {
    local descriptor count=0
    for descriptor in /proc/"$pid"/fd/*; do
        [[ -S $descriptor ]] && count=$((count + 1))
    done
    echo "$count"
}
asks_the_bus() { (($(sockets) >= 3)); }
ended() { x11_session_gone "$pid"; }
for desktop in XDG_CURRENT_DESKTOP=GNOME "XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5" \
    QT_QPA_PLATFORMTHEME=gtk3; do
    for moment in "asking the bus" "once the window shows"; do
        name="SIGTERM $moment, $desktop"
        WORKDIR=$top/signal-${desktop%%=*}-${moment// /-}
        rm -rf "$WORKDIR"
        mkdir -p "$WORKDIR"
        # shellcheck disable=SC2086 # the desktop is a list of words
        env $desktop DBUS_SESSION_BUS_ADDRESS="$silent" QT_QPA_PLATFORM=xcb "$program" \
            >"$WORKDIR/stdout.log" 2>"$WORKDIR/stderr.log" &
        pid=$!
        x11_session_track "$pid"
        if [[ $moment == "asking the bus" ]]; then
            wait_until 30 asks_the_bus
        else
            wait_until 30 shows_window
        fi
        kill -TERM "$pid"
        wait_until 5 ended
        expect "$name: the program ends at once" "$?" 0
        await_program_end 1
        expect "$name: exit status" "$status" 0
    done
done
exit $((failures > 0))
