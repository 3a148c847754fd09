#!/usr/bin/env bash
# Without a usable display the program does not start: exit status 1 and one line of its own on
# standard error that names the display it tried and what to do; never an abort, a crash or a
# core file. Cases: no display set, a display where no server answers (also one named by a number
# of 10000 digits, which no X client can read), an unknown display
# platform, the Linux framebuffer platform without a framebuffer (it starts with no screen),
# and a screen of 8 bits per pixel (which the toolkit cannot paint on).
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

# name | environment for the program | start of the expected line | text it must name
cases=(
    "no display|-u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE|quindrel: cannot open its window: no display is set|DISPLAY"
    "no server on the display|-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE DISPLAY=:$dead|quindrel: cannot open its window: no display server answers|\":$dead\""
    "a display number of 10000 digits|-u WAYLAND_DISPLAY -u QT_QPA_PLATFORM -u XDG_SESSION_TYPE DISPLAY=:$(printf '9%.0s' {1..10000})|quindrel: cannot open its window: no display server answers|(DISPLAY)"
    "unknown platform|DISPLAY=$eight_bit QT_QPA_PLATFORM=no-such-platform|quindrel: cannot open its window: the display platform|\"no-such-platform\""
    "framebuffer platform without a framebuffer|DISPLAY=$eight_bit QT_QPA_PLATFORM=linuxfb:fb=/dev/no-such-framebuffer|quindrel: cannot open its window: the display platform|\"linuxfb:fb=/dev/no-such-framebuffer\""
    "8 bits per pixel|DISPLAY=$eight_bit QT_QPA_PLATFORM=xcb|quindrel: cannot draw its window|\"$eight_bit\""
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
    expect "$name: no core file" "$(find "$dir" -maxdepth 1 -name 'core*' | wc -l)" 0
done
exit $((failures > 0))
