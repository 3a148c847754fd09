#!/usr/bin/env bash
# The real program on an X server with a window manager, driven by real input (XTest through
# xdotool): type "100" into the Celsius box, click the convert button and read "212" from
# the Fahrenheit box; type "1.2.3", convert, find the error box by its caption and text,
# press Enter on it, and find the window usable again with the Fahrenheit box unchanged.
# Usage: window_convert_test.sh PROGRAM OUTPUT_DIR
set -uo pipefail
source "$(dirname "$0")/x11-session.sh"
take_program_and_folder "$1" "$2"
start_x11_session || exit 1

# Input goes to the program in the order it is sent, so a step needs to wait only for what
# happens outside it: the window manager's focus changes, windows showing and going, and the
# clipboard's answer.
start_program_window "$program"
xdotool windowactivate --sync "$window"
# The client area's top left on the screen.
X=$(xwininfo -id "$window" | awk '/Absolute upper-left X/{print $4}')
Y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/{print $4}')

# Controls' centres in the client area (stored places).
click_at() { # x y [button]
    xdotool mousemove $((X + $1)) $((Y + $2)) click "${3:-1}"
}

active_window_is() { # window
    [[ "$(xdotool getactivewindow 2>/dev/null)" == "$1" ]]
}

# Succeeds when the program shows no context menu: no window of its own that bypasses the
# window manager and is taller than a hint.
no_popup_menu() { ! program_popup_shows "h > 40"; }
popup_menu_shows() { program_popup_shows "h > 40"; }

# Closes the context menu with Escape and waits until it is gone.
close_popup_menu() {
    xdotool key Escape
    wait_until 30 no_popup_menu || echo "note: the context menu did not close within 30 s"
}

clipboard_is_not() { # text
    copied=$(timeout 10 xclip -selection clipboard -o 2>/dev/null)
    [[ "$copied" != "$1" ]]
}
convert_button=(154 88)
celsius_box=(119 15)
fahrenheit_box=(119 41)

checked_direction_button=(61 83)

# The text of a value box: a right click that gives it the focus selects it all and opens
# the context menu, whose Copy (C) puts it on the clipboard. The focus first goes to the
# checked direction button, where a click changes nothing else.
box_text() { # x y
    seed_clipboard
    click_at "${checked_direction_button[@]}"
    click_at "$1" "$2" 3
    wait_until 30 popup_menu_shows || describe_screen "no context menu after the right click"
    xdotool key c
    wait_until 30 clipboard_is_not unchanged
    printf '%s' "$copied"
}

# What the desktop looked like when a step did not come: the window's place and state, the
# active window, the pointer, and a picture of the screen.
describe_screen() { # what
    echo "note: $1" >&2
    xwininfo -id "$window" | grep -E 'Absolute upper-left|Map State' >&2
    echo "client area read at $X,$Y; active window $(xdotool getactivewindow 2>&1) (ours $window);" \
        "pointer $(xdotool getmouselocation 2>&1)" >&2
    import -window root "$WORKDIR/screen-$(date +%s%N).png" 2>/dev/null &&
        echo "picture of the screen in $WORKDIR" >&2
}

# Waits until N error boxes show (up to 30 s) and prints how many there are.
error_box_count_is() { # N
    count=$(error_boxes | wc -l)
    [[ "$count" -eq "$1" ]]
}
wait_error_boxes() { # N
    wait_until 30 error_box_count_is "$1"
    echo "$count"
}

error_boxes() {
    xdotool search --onlyvisible --name '^Kalvostra--Quindrel V1\.0$' 2>/dev/null
}

# The focus starts in the Celsius box with "0" selected: typing replaces it.
xdotool type --delay 80 "100"
click_at "${convert_button[@]}"
expect "Fahrenheit box after converting 100" "$(box_text "${fahrenheit_box[@]}")" "212"
close_popup_menu

# Alt+C selects the Celsius box; "1.2.3" fails to convert.
xdotool key alt+c
xdotool type --delay 80 "1.2.3"
click_at "${convert_button[@]}"
box=$(timeout 60 xdotool search --sync --onlyvisible --name '^Kalvostra--Quindrel V1\.0$' | head -1)
expect "error box caption" "$(window_property "$box" _NET_WM_NAME)" '"Kalvostra--Quindrel V1.0"'
xdotool windowactivate --sync "$box" 2>/dev/null
seed_clipboard
xdotool key ctrl+c
wait_until 30 clipboard_is_not unchanged
expect "error box text" "$(sed -n 4p <<<"$copied")" "'1.2.3' is not a valid floating point value."
import -window root "$WORKDIR/error-box.png"
xdotool key Return
expect "error box closed by Enter" "$(wait_error_boxes 0)" 0

# The focus is back on the convert button once the window is active again: Enter converts
# again and fails again.
wait_until 30 active_window_is "$window"
xdotool key Return
expect "Enter on the convert button shows the error again" "$(wait_error_boxes 1)" 1
box=$(error_boxes | head -1)
wait_until 30 active_window_is "$box"
xdotool key Return
expect "error box closed again" "$(wait_error_boxes 0)" 0
wait_until 30 active_window_is "$window"
expect "Fahrenheit box unchanged" "$(box_text "${fahrenheit_box[@]}")" "212"
close_popup_menu
import -window root "$WORKDIR/window.png"

# Minimizing and restoring gives the focus back to the control that had it: a left click
# puts the caret at the end of "212" in the Fahrenheit box; after restoring, "5" goes there.
click_at "${fahrenheit_box[@]}"
xdotool key End
xdotool windowminimize --sync "$window"
window_state_is() { # Iconic|Normal
    xprop -id "$window" WM_STATE 2>/dev/null | grep -q "$1"
}
wait_until 30 window_state_is Iconic
expect "minimized" "$(xprop -id "$window" WM_STATE | grep -c Iconic)" 1
xdotool windowactivate "$window" # as a taskbar does to restore it
wait_until 30 window_state_is Normal
wait_until 30 active_window_is "$window"
# The window manager puts the restored window back where it was; on the way its client area
# can stand elsewhere for a moment (at its frame's offset), and a click then misses the box.
window_is_back() {
    [[ "$(xwininfo -id "$window" | awk '/Absolute upper-left [XY]/{printf "%s,", $4}')" == "$X,$Y," ]]
}
wait_until 30 window_is_back
xdotool type "5"
expect "typing after restoring goes to the Fahrenheit box" "$(box_text "${fahrenheit_box[@]}")" "2125"
close_popup_menu

xdotool windowactivate --sync "$window"
xdotool key --clearmodifiers alt+F4
await_program_end 60
expect "exit code after closing" "$status" 0
exit $((failures > 0))
