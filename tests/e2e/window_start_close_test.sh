#!/usr/bin/env bash
# The real program on an X server with a window manager: its title, taskbar name, class and
# icon as the X server holds them, its place and size, a screenshot, and a close through the
# window manager that ends the program with exit code 0.
# Usage: window_start_close_test.sh PROGRAM OUTPUT_DIR
set -uo pipefail
source "$(dirname "$0")/x11-session.sh"
take_program_and_folder "$1" "$2"
start_x11_session || exit 1

start_program_window "$program"

expect "title bar text" "$(window_property "$window" _NET_WM_NAME)" '"Quindrel V1.0"'
expect "taskbar name" "$(window_property "$window" _NET_WM_ICON_NAME)" '"Kalvostra--Quindrel V1.0"'
expect "icon name" "$(window_property "$window" WM_ICON_NAME)" '"Kalvostra--Quindrel V1.0"'
expect "class" "$(window_property "$window" WM_CLASS)" '"quindrel", "Quindrel"'
icon=$(xprop -id "$window" _NET_WM_ICON | head -c 200)
[[ "$icon" == *"Icon (32 x 32)"* || "$icon" == *"= 32, 32,"* ]]
expect "window icon of 32 x 32" "$?" 0

eval "$(xdotool getwindowgeometry --shell "$window")"
expect "client size" "${WIDTH}x${HEIGHT}" "195x123"
xwininfo -id "$window" | tee "$WORKDIR/xwininfo.txt" >/dev/null
# The frame's top left: the client's absolute place less its place within the frame.
frame=$(awk '/Absolute upper-left X/{ax=$4} /Absolute upper-left Y/{ay=$4}
             /Relative upper-left X/{rx=$4} /Relative upper-left Y/{ry=$4}
             END{print ax-rx "," ay-ry}' "$WORKDIR/xwininfo.txt")
expect "window position (frame's top left)" "$frame" "349,236"
# Motif hints: functions resize, move, minimize, close; decorations without maximize.
expect "window manager hints" "$(window_property "$window" _MOTIF_WM_HINTS)" "0x3, 0x2e, 0x3e, 0x0, 0x0"

import -window root "$WORKDIR/window.png"
import -window "$window" "$WORKDIR/client.png"

# openbox offers maximizing by a double click on the title bar whatever the hints say;
# the window refuses it. openbox handles requests in order: once it has taken the request
# for another number of desktops sent after the clicks, it has handled the clicks too; then
# the window is given time to settle back to its own size and unmaximized state.
xdotool mousemove $((349 + 60)) $((236 + 8)) click --repeat 2 --delay 80 1
desktops=$(($(window_property root _NET_NUMBER_OF_DESKTOPS) + 1))
xdotool set_num_desktops "$desktops"
wait_until 30 window_property_is root _NET_NUMBER_OF_DESKTOPS "$desktops" ||
    echo "note: openbox did not take the number of desktops"
settled() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [[ ${WIDTH}x${HEIGHT} == 195x123 ]] && ! xprop -id "$window" _NET_WM_STATE | grep -q MAXIMIZED
}
wait_until 30 settled
eval "$(xdotool getwindowgeometry --shell "$window")"
expect "size after a double click on the title bar" "${WIDTH}x${HEIGHT}" "195x123"

xdotool windowactivate --sync "$window"
xdotool key --clearmodifiers alt+F4
await_program_end 60
expect "exit code after closing" "$status" 0

# On a screen of 144 dpi the window keeps its size and place (its font and controls scale
# inside it, and scroll bars take the overflow).
QT_FONT_DPI=144 start_program_window "$program"
size_is() {
    eval "$(xdotool getwindowgeometry --shell "$window")"
    [[ ${WIDTH}x${HEIGHT} == "$1" ]]
}
wait_until 10 size_is 195x123
eval "$(xdotool getwindowgeometry --shell "$window")"
expect "client size at 144 dpi" "${WIDTH}x${HEIGHT}" "195x123"
import -window root "$WORKDIR/window-144dpi.png"
kill -TERM "$pid"
await_program_end 60

# Logging off or shutting down asks the program to terminate: it ends at once with code 0.
start_program_window "$program"
kill -TERM "$pid"
await_program_end 60
expect "exit code after a termination request" "$status" 0
exit $((failures > 0))
