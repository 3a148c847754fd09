#!/usr/bin/env bash
# The window opens within seconds whatever the session bus does. The toolkit, its desktop themes
# (GNOME, KDE, GTK) and its accessibility bridge connect to the session bus while the application
# object is made and the window built, with waits of their own of 25 s. Cases: a bus that
# accepts and then says nothing (also behind an address that fails first in a list, over TCP,
# and as a program the D-Bus library starts itself, unixexec:), one that authenticates and then
# never replies, one that sends bytes without a line end for as long as it is read (the program
# must not read it for ever), an address where no bus is, and a real bus (dbus-daemon); the
# silent bus also under a GNOME and a KDE desktop and with the GTK platform theme, and with an
# accessibility bus that answers named on the display (AT_SPI_BUS on the root window, as the
# accessibility bus launcher sets it), which the GTK theme registers on while the question to
# the silent bus is still open. With a bus that does not answer the program starts without it and says so in one line;
# otherwise it says nothing. A termination signal while the start waits for such a bus ends the
# program with status 0 at once. Prints the time from the start to the window of each case.
# Usage: session_bus_test.sh PROGRAM OUTPUT_DIR
set -uo pipefail
source "$(dirname "$0")/x11-session.sh"
take_program_and_folder "$1" "$2"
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
for mode in silent slow stream; do
    python3 "$here/wedged_session_bus.py" "$bus_dir/$mode" "$mode" >"$top/bus-$mode.log" 2>&1 &
    bus_pids+=($!)
    wait_until 30 socket_ready "$bus_dir/$mode" || exit 1
done
port_ready() { [[ -s $bus_dir/port ]]; }
python3 "$here/wedged_session_bus.py" "tcp:$bus_dir/port" silent >"$top/bus-tcp.log" 2>&1 &
bus_pids+=($!)
wait_until 30 port_ready || exit 1
dbus-daemon --session --nofork --address="unix:path=$bus_dir/real" >"$top/dbus-daemon.log" 2>&1 &
bus_pids+=($!)
wait_until 30 socket_ready "$bus_dir/real" || exit 1

without_bus_at() {
    echo "quindrel: the session bus at \"$1\" does not answer within 1000 ms; the window starts without it, so accessibility tools cannot reach it"
}
without_bus() {
    without_bus_at "unix:path=$bus_dir/$1"
}
ended_without_answer() {
    echo "quindrel: the session bus at \"unix:path=$bus_dir/$1\" ended the connection without an answer; the window starts without it, so accessibility tools cannot reach it"
}
without_accessibility_bus() {
    echo "quindrel: the accessibility bus at \"unix:path=$bus_dir/$1\" does not answer within 1000 ms; the window starts without it, so accessibility tools cannot reach it"
}
# name | session bus address | desktop (environment) | what the program says | the display
# names an accessibility bus (yes) or none
silent=unix:path=$bus_dir/silent
after_none="unix:path=$bus_dir/none;$silent"
over_tcp="tcp:host=127.0.0.1,port=$(cat "$bus_dir/port")"
started="unixexec:path=$(command -v python3),argv1=$here/wedged_session_bus.py,argv2=-,argv3=silent"
cases=(
    "silent bus|$silent||$(without_bus silent)"
    "silent bus on a GNOME desktop|$silent|XDG_CURRENT_DESKTOP=GNOME|$(without_bus silent)"
    "silent bus on a KDE desktop|$silent|XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5|$(without_bus silent)"
    "silent bus with the GTK theme|$silent|QT_QPA_PLATFORMTHEME=gtk3|$(without_bus silent)"
    "silent bus on a GNOME desktop with an accessibility bus|$silent|XDG_CURRENT_DESKTOP=GNOME|$(without_bus silent)|yes"
    "silent bus with the GTK theme and an accessibility bus|$silent|QT_QPA_PLATFORMTHEME=gtk3|$(without_bus silent)|yes"
    "silent bus after a missing one|$after_none|XDG_CURRENT_DESKTOP=GNOME|$(without_bus_at "$after_none")"
    "silent bus over TCP|$over_tcp|XDG_CURRENT_DESKTOP=GNOME|$(without_bus_at "$over_tcp")"
    "silent bus the D-Bus library starts|$started|XDG_CURRENT_DESKTOP=GNOME|$(without_bus_at "$started")"
    "bus that never replies|unix:path=$bus_dir/slow||$(without_bus slow)"
    "bus that streams bytes without a line end|unix:path=$bus_dir/stream|XDG_CURRENT_DESKTOP=GNOME|$(ended_without_answer stream)"
    "silent accessibility bus|unix:path=$bus_dir/real|AT_SPI_BUS_ADDRESS=$silent|$(without_accessibility_bus silent)"
    "silent accessibility bus on a GNOME desktop|unix:path=$bus_dir/real|XDG_CURRENT_DESKTOP=GNOME AT_SPI_BUS_ADDRESS=$silent|$(without_accessibility_bus silent)"
    "silent accessibility bus named on the display with the GTK theme|unix:path=$bus_dir/real|QT_QPA_PLATFORMTHEME=gtk3|$(without_accessibility_bus silent)|silent"
    "no bus|unix:path=$bus_dir/none||"
    "real bus|unix:path=$bus_dir/real||"
    "real bus on a GNOME desktop|unix:path=$bus_dir/real|XDG_CURRENT_DESKTOP=GNOME|"
)
stream_has_gone() { grep -q "went" "$top/bus-stream.log"; }
# The display names the real bus as its accessibility bus (yes), the silent one (silent), or none
# (a real session bus with a GNOME desktop starts the accessibility bus launcher, which names one).
name_accessibility_bus() { # yes|silent|""
    if [[ $1 == yes ]]; then
        xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "unix:path=$bus_dir/real"
    elif [[ $1 == silent ]]; then
        xprop -root -f AT_SPI_BUS 8s -set AT_SPI_BUS "$silent"
    else
        xprop -root -remove AT_SPI_BUS 2>/dev/null
    fi
}
for entry in "${cases[@]}"; do
    IFS='|' read -r name address desktop said accessibility <<<"$entry"
    WORKDIR=$top/${name// /-}
    rm -rf "$WORKDIR"
    mkdir -p "$WORKDIR"
    name_accessibility_bus "$accessibility"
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
    if [[ $address == "unix:path=$bus_dir/stream" ]]; then
        # The program gave the stream up: it does not read it (and grow) for as long as it runs.
        wait_until 10 stream_has_gone
        expect "$name: the program no longer reads the stream" "$?" 0
    fi
    kill -TERM "$pid"
    await_program_end 30
    expect "$name: the program ends with status 0" "$status" 0
    said_there=$(cat "$WORKDIR/stderr.log")
    # The test's real bus has no desktop portal: the toolkit's GNOME theme and services (Qt 6.11)
    # say so under their categories. Those lines are the toolkit's about this bus, not the
    # program's.
    said_there=$(grep -v '^qt\.[a-z.]*: .*org\.freedesktop\.portal' <<<"$said_there")
    if [[ -n $accessibility || $desktop == *AT_SPI_BUS_ADDRESS* ]]; then
        # Then GTK's accessibility bridge has its own words about a bus without the accessibility
        # registry, after the program's line.
        said_there=$(head -n 1 <<<"$said_there")
    fi
    expect "$name: what it says" "$said_there" "$said"
done

# A termination signal while the start waits for the silent bus (the program has its first
# socket: its question to the bus) or the window is built.
asks_the_bus() { (($(program_sockets) >= 1)); }
ended() { x11_session_gone "$pid"; }
name_accessibility_bus ""
for desktop in XDG_CURRENT_DESKTOP=GNOME "XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5" \
    QT_QPA_PLATFORMTHEME=gtk3; do
    for moment in "asking the bus" "once the window shows"; do
        name="SIGTERM $moment, $desktop"
        WORKDIR=$top/signal-${desktop//[ =]/-}-${moment// /-}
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
        expect "$name: the program reached that moment" "$?" 0
        kill -TERM "$pid"
        wait_until 5 ended
        expect "$name: the program ends at once" "$?" 0
        await_program_end 1
        expect "$name: exit status" "$status" 0
    done
done
exit $((failures > 0))
