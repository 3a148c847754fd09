#!/usr/bin/env bash
# Start-up notification on X11: started by a launcher with DESKTOP_STARTUP_ID, the program
# tells the desktop that its start-up is complete ("remove: ID=...") once its window shows, so
# the launcher stops its busy feedback.
# usage: startup_notification_test.sh LISTENER PROGRAM
# Run it on an X display (tools/wayland-session.sh --xwayland, or an X11 session helper).
set -uo pipefail
listener=$1
program=$2
work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../../tools/wait-until.sh"

"$listener" >"$work/messages" &
pids+=($!)
wait_until 30 grep -qx listening "$work/messages" || { echo "FAIL: the listener did not start"; exit 1; }

id="quindrel-launch-$$_TIME0"
DESKTOP_STARTUP_ID=$id "$program" 2>"$work/stderr" &
pids+=($!)
if wait_until 30 grep -qF "remove: ID=$id" "$work/messages"; then
    echo "ok: the program completes its start-up notification (remove: ID=$id)"
    exit 0
fi
echo "FAIL: no start-up completion for $id; messages seen:"
cat "$work/messages"
exit 1
