#!/usr/bin/env bash
# Without a usable display the program does not start: exit status 1 and one line of its own on
# standard error that names the display it tried and what to do; never an abort, a crash or a
# core file. Cases: no display set, a display where no server answers (also one named by a number
# of 10000 digits, which no X client can read), an unknown display
# platform, the Linux framebuffer platform without a framebuffer (it starts with no screen),
# a screen of 8 bits per pixel (which the toolkit cannot paint on), a screen number the server
# does not have (-1, 2147483648, 2 of one: refused before the toolkit sees it), a display whose socket takes
# the connection and never answers (X local and over TCP, and a Wayland socket under the native
# Wayland platform): these end within their bound, naming the display; a Wayland socket where
# nothing listens is no display server answering. A display name holding a
# newline and a terminal escape is named in the one line with both escaped.
# Usage: no_usable_display_test.sh PROGRAM OUTPUT_DIR
set -uo pipefail
program=$1
top=$2
mkdir -p "$top"
WORKDIR=$top/eight-bit-session
source "$(dirname "$0")/x11-session.sh"
ulimit -c unlimited

# A display number with no server and no lock: nothing answers there.
dead=59999
while [[ -e /tmp/.X11-unix/X$dead || -e /tmp/.X$dead-lock ]]; do dead=$((dead - 1)); done

X11_SESSION_SCREEN=1280x1024x8 start_x11_session || exit 1
eight_bit=$DISPLAY

# A display socket that takes the connection and never answers, local and over TCP.
here=$(dirname "$0")
silent=$((dead - 1))
while [[ -e /tmp/.X11-unix/X$silent || -e /tmp/.X$silent-lock ]]; do silent=$((silent - 1)); done
python3 "$here/wedged_session_bus.py" "/tmp/.X11-unix/X$silent" silent >/dev/null 2>&1 &
silent_pid=$!
python3 "$here/wedged_session_bus.py" "tcp:$top/silent-port" silent >/dev/null 2>&1 &
silent_tcp_pid=$!
# A Wayland socket that takes the connection and never answers, in a runtime directory of its own.
runtime=$(mktemp -d)
python3 "$here/wedged_session_bus.py" "$runtime/wayland-silent" silent >/dev/null 2>&1 &
silent_wayland_pid=$!
socket_ready() { [[ -S /tmp/.X11-unix/X$silent && -s $top/silent-port && -S $runtime/wayland-silent ]]; }
rm -f "$top/silent-port"
wait_until 30 socket_ready || exit 1
# The TCP port as a display number: 6000 + N.
silent_tcp=$(($(cat "$top/silent-port") - 6000))
trap 'kill "$silent_pid" "$silent_tcp_pid" "$silent_wayland_pid" 2>/dev/null; rm -f "/tmp/.X11-unix/X$silent"; rm -rf "$runtime"; x11_session_stop' EXIT

# name | environment for the program | start of the expected line | text it must name
cases=(
    "no display|-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE|quindrel: cannot open its window: no display is set|DISPLAY"
    "no server on the display|-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE DISPLAY=:$dead|quindrel: cannot open its window: no display server answers|\":$dead\""
    "a display number of 10000 digits|-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE DISPLAY=:$(printf '9%.0s' {1..10000})|quindrel: cannot open its window: no display server answers|(DISPLAY)"
    "unknown platform|DISPLAY=$eight_bit QT_QPA_PLATFORM=no-such-platform|quindrel: cannot open its window: the display platform|\"no-such-platform\""
    "framebuffer platform without a framebuffer|DISPLAY=$eight_bit QT_QPA_PLATFORM=linuxfb:fb=/dev/no-such-framebuffer|quindrel: cannot open its window: the display platform|\"linuxfb:fb=/dev/no-such-framebuffer\""
    "8 bits per pixel|DISPLAY=$eight_bit QT_QPA_PLATFORM=xcb|quindrel: cannot draw its window|\"$eight_bit\""
    "screen -1|-u WAYLAND_DISPLAY DISPLAY=$eight_bit.-1 QT_QPA_PLATFORM=xcb|quindrel: cannot open its window: the X display|has no screen -1 "
    "screen 2147483648|-u WAYLAND_DISPLAY DISPLAY=$eight_bit.2147483648 QT_QPA_PLATFORM=xcb|quindrel: cannot open its window: the X display|\"$eight_bit.2147483648\" (DISPLAY) has no screen"
    "screen 2 of one|-u WAYLAND_DISPLAY DISPLAY=$eight_bit.2 QT_QPA_PLATFORM=xcb|quindrel: cannot open its window: the X display|has no screen 2 (its screens are 0 to 0)"
    "a silent display socket|-u WAYLAND_DISPLAY DISPLAY=:$silent QT_QPA_PLATFORM=xcb|quindrel: cannot open its window: the X display|\":$silent\" (DISPLAY) took the connection and does not answer within"
    "a silent display over TCP|-u WAYLAND_DISPLAY DISPLAY=127.0.0.1:$silent_tcp QT_QPA_PLATFORM=xcb|quindrel: cannot open its window: the X display|\"127.0.0.1:$silent_tcp\" (DISPLAY) took the connection and does not answer within"
    "a silent Wayland socket|-u DISPLAY XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-silent QT_QPA_PLATFORM=wayland|quindrel: cannot open its window: the Wayland display|\"wayland-silent\" (WAYLAND_DISPLAY) took the connection and does not answer within"
    "no Wayland socket|-u DISPLAY XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=wayland-none QT_QPA_PLATFORM=wayland|quindrel: cannot open its window: no display server answers|\"wayland-none\" (WAYLAND_DISPLAY)"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name environment start named <<<"$entry"
    dir=$top/${name// /-}
    rm -rf "$dir"
    mkdir -p "$dir"
    # shellcheck disable=SC2086 # the environment is a list of words
    (cd "$dir" && exec env $environment timeout 60 "$program") >"$dir/stdout.log" 2>"$dir/stderr.log"
    status=$?
    expect "$name: exit status" "$status" 1
    last=$(tail -n 1 "$dir/stderr.log")
    expect "$name: the program's line" "${last:0:${#start}}" "$start"
    expect "$name: the line names $named" "$([[ $last == *"$named"* ]] && echo yes)" yes
    expect "$name: nothing else on standard error" "$(grep -vc '^quindrel: ' "$dir/stderr.log")" 0
    expect "$name: no core file" "$(core_files "$dir")" 0
done

# A newline and a terminal escape in the display name: one line, both escaped.
dir=$top/newline
mkdir -p "$dir"
(cd "$dir" && exec env -u WAYLAND_DISPLAY DISPLAY=$':'"$dead"$'\nquindrel: forged\e[31m' QT_QPA_PLATFORM=xcb \
    timeout 60 "$program") >"$dir/stdout.log" 2>"$dir/stderr.log"
expect "a newline in DISPLAY: exit status" "$?" 1
expect "a newline in DISPLAY: one line" "$(wc -l <"$dir/stderr.log")" 1
expect "a newline in DISPLAY: the name escaped" \
    "$(grep -cF "\":$dead\\nquindrel: forged\\x1b[31m\" (DISPLAY)" "$dir/stderr.log")" 1
exit $((failures > 0))
