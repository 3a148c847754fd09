#!/usr/bin/env bash
# The window opens within seconds whatever the session bus does. The toolkit connects to the
# session bus for accessibility while the window is built, and waits for it without a bound of
# its own. Cases: a bus that accepts and then says nothing, one that authenticates and then never
# replies, an address where no bus is, and a real bus (dbus-daemon). With the first two the
# program starts without the bus and says so in one line; with the others it says nothing.
# Prints the time from the start to the window of each case.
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
# name | session bus address | what the program says
cases=(
    "silent bus|unix:path=$bus_dir/silent|$(without_bus silent)"
    "bus that never replies|unix:path=$bus_dir/slow|$(without_bus slow)"
    "no bus|unix:path=$bus_dir/none|"
    "real bus|unix:path=$bus_dir/real|"
)
shows_window() {
    xdotool search --onlyvisible --pid "$pid" --name '^Quindrel V1\.0$' >/dev/null 2>&1
}
for entry in "${cases[@]}"; do
    IFS='|' read -r name address said <<<"$entry"
    WORKDIR=$top/${name// /-}
    rm -rf "$WORKDIR"
    mkdir -p "$WORKDIR"
    began=${EPOCHREALTIME/./}
    DBUS_SESSION_BUS_ADDRESS=$address QT_QPA_PLATFORM=xcb "$program" >"$WORKDIR/stdout.log" \
        2>"$WORKDIR/stderr.log" &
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
exit $((failures > 0))
