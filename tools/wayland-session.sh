#!/usr/bin/env bash
# Runs a command on a private Wayland desktop: weston's headless compositor (one 1024 x 768
# output, its socket in a private runtime directory), with Xwayland on a free X display when
# asked, and a private D-Bus session bus on which the accessibility bus of AT-SPI starts when a
# program asks for it.
#
# The command sees WAYLAND_DISPLAY, XDG_SESSION_TYPE=wayland and, with Xwayland, DISPLAY; it
# sees no QT_QPA_PLATFORM, so a Qt program chooses its platform itself. WESTON_PID is the
# compositor's process, for tests that end it under a program; WESTON_LOG is its log.
# Everything started here is stopped when the command ends, and the command's exit status is
# passed on. Where weston is missing or cannot start, it says so and exits 77 (a skipped test).
#
# usage: tools/wayland-session.sh [--xwayland] [--input] [--scale N] [--screenshots] COMMAND...
#   --xwayland     also offer X11 through Xwayland
#   --input        real pointer and keyboard: weston runs in a window of a private Xvfb (its
#                  X11 backend) filling it from 0,0, so input sent there with xdotool reaches
#                  weston's seat as a user's would; INPUT_DISPLAY names that X display, and
#                  `import -display $INPUT_DISPLAY -window root` takes a screenshot
#   --scale N      the output's scale factor (default 1)
#   --screenshots  allow weston-screenshooter (weston's debug protocols)
set -euo pipefail

xwayland=()
input=0
scale=1
debug=()
while (($#)); do
    case $1 in
    --xwayland) xwayland=(--xwayland); shift ;;
    --input) input=1; shift ;;
    --scale) scale=$2; shift 2 ;;
    --screenshots) debug=(--debug); shift ;;
    *) break ;;
    esac
done
(($#)) || { echo "usage: $0 [--xwayland] [--input] [--scale N] [--screenshots] COMMAND..." >&2; exit 2; }

skip() { echo "SKIP: $*" >&2; exit 77; }
command -v weston >/dev/null || skip "weston is not installed (Debian package weston)"
if ((${#xwayland[@]})); then
    command -v Xwayland >/dev/null || skip "Xwayland is not installed (Debian package xwayland)"
fi
if ((input)); then
    command -v Xvfb >/dev/null || skip "Xvfb is not installed (Debian package xvfb)"
fi

work=$(mktemp -d)
weston_pid=
xvfb_pid=
cleanup() {
    local pid
    for pid in $weston_pid $xvfb_pid; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 143' TERM INT HUP

# Waits up to about $1 seconds for the command after it to succeed, while weston runs.
wait_until() {
    local tries=$(($1 * 20))
    shift
    for ((i = 0; i < tries; i++)); do
        "$@" && return 0
        [[ -z $weston_pid ]] || kill -0 "$weston_pid" 2>/dev/null || return 1
        sleep 0.05
    done
    return 1
}

export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY WAYLAND_SOCKET DISPLAY QT_QPA_PLATFORM DBUS_SESSION_BUS_ADDRESS
export XDG_SESSION_TYPE=wayland

backend=(--backend=headless-backend.so)
if ((input)); then
    # Xvfb picks a free display number and writes it to the descriptor it is given.
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/xvfb-display" \
        2>"$work/xvfb.log" &
    xvfb_pid=$!
    wait_until 30 test -s "$work/xvfb-display" || skip "Xvfb did not start"
    INPUT_DISPLAY=:$(cat "$work/xvfb-display")
    export INPUT_DISPLAY
    backend=(--backend=x11-backend.so)
fi

# weston takes the first free socket name in the private runtime directory; with Xwayland it
# takes the first free X display and starts the server when the first X client connects. Its
# X sockets go where every X server's go, which an X server makes when it is missing.
if ((${#xwayland[@]})) && [[ ! -d /tmp/.X11-unix ]]; then
    mkdir -m 1777 /tmp/.X11-unix 2>/dev/null || true
fi
env ${INPUT_DISPLAY:+DISPLAY=$INPUT_DISPLAY} weston "${backend[@]}" --use-pixman --width=1024 \
    --height=768 --scale="$scale" --idle-time=0 --no-config "${xwayland[@]}" "${debug[@]}" --log="$work/weston.log" \
    >"$work/weston.out" 2>&1 &
weston_pid=$!

weston_socket() {
    local socket
    for socket in "$XDG_RUNTIME_DIR"/wayland-*; do
        [[ -S $socket ]] && { basename "$socket"; return 0; }
    done
    return 1
}
if ! wait_until 30 weston_socket >/dev/null; then
    cat "$work/weston.log" "$work/weston.out" >&2 2>/dev/null || true
    skip "weston's headless compositor did not start"
fi
export WAYLAND_DISPLAY
WAYLAND_DISPLAY=$(weston_socket)

if ((${#xwayland[@]})); then
    x_display() { sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log"; }
    wait_until 30 grep -q 'xserver listening on display' "$work/weston.log" ||
        { cat "$work/weston.log" >&2; skip "weston offered no X display"; }
    export DISPLAY
    DISPLAY=$(x_display)
    # The first X client starts Xwayland; it answers once it is up.
    wait_until 30 xdpyinfo >/dev/null 2>&1 ||
        { cat "$work/weston.log" >&2; skip "Xwayland did not start on $DISPLAY"; }
fi

export WESTON_PID=$weston_pid WESTON_LOG=$work/weston.log
status=0
dbus-run-session -- "$@" || status=$?
exit "$status"
