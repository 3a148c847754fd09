#!/usr/bin/env bash
# Runs a command on a private X desktop: the session of tools/x11-session.sh (a fresh Xvfb
# display of its own choosing, 24-bit colour, 1024 x 768, with openbox), and a private D-Bus
# session bus, on which the accessibility bus of AT-SPI starts when a program asks for it.
# Everything started here is ended when the command ends; the command's exit status is
# passed on.
#
# usage: tools/desktop-session.sh COMMAND [ARGS...]
set -uo pipefail
(($#)) || { echo "usage: $0 COMMAND [ARGS...]" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
source "$here/x11-session.sh"

work=$(mktemp -d)
cleanup() {
    x11_session_stop
    rm -rf "$work"
}
x11_session_start "$work" || { cleanup; exit 1; }
trap cleanup EXIT

export XDG_RUNTIME_DIR=$work/runtime
mkdir -p -m 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=xcb
unset DBUS_SESSION_BUS_ADDRESS
# dbus-run-session ends its bus (and with it the accessibility bus) when the command ends.
dbus-run-session -- "$@" &
command_pid=$!
x11_session_track "$command_pid"
status=0
wait "$command_pid" || status=$?
x11_session_untrack "$command_pid"
exit "$status"
