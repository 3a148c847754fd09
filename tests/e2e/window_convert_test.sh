#!/usr/bin/env bash
# The real program on an X server with a window manager, driven by real input (XTest through
# xdotool): type "100" into the Celsius box, click the convert button and read "212" from
# the Fahrenheit box; type "1.2.3", convert, find the error box by its caption and text,
# press Enter on it, and find the window usable again with the Fahrenheit box unchanged.
# Usage: window_convert_test.sh PROGRAM OUTPUT_DIR
set -uo pipefail
program=$1
WORKDIR=$2
mkdir -p "$WORKDIR"
source "$(dirname "$0")/x11-session.sh"
trap stop_x11_session EXIT
start_x11_session || exit 1

start_program_window "$program"
xdotool windowactivate --sync "$window"
sleep 0.5
# The client area's top left on the screen.
X=$(xwininfo -id "$window" | awk '/Absolute upper-left X/{print $4}')
Y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/{print $4}')

# Controls' centres in the client area (stored places).
click_at() { # x y [button]
    xdotool mousemove $((X + $1)) $((Y + $2)) click "${3:-1}"
    sleep 0.3
}
convert_button=(154 88)
celsius_box=(119 15)
fahrenheit_box=(119 41)

checked_direction_button=(61 83)

# The text of a value box: a right click that gives it the focus selects it all and opens
# the context menu, whose Copy (C) puts it on the clipboard. The focus first goes to the
# checked direction button, where a click changes nothing else.
box_text() { # x y
    printf 'unchanged' | xclip -selection clipboard -i >/dev/null 2>&1
    click_at "${checked_direction_button[@]}"
    click_at "$1" "$2" 3
    xdotool key c
    local text
    for _ in $(seq 30); do
        text=$(timeout 5 xclip -selection clipboard -o 2>/dev/null)
        [[ "$text" != unchanged ]] && break
        sleep 0.1
    done
    printf '%s' "$text"
}

# Waits until N error boxes show (up to 5 s) and prints how many there are.
wait_error_boxes() { # N
    local count
    for _ in $(seq 50); do
        count=$(error_boxes | wc -l)
        [[ "$count" -eq "$1" ]] && break
        sleep 0.1
    done
    echo "$count"
}

error_boxes() {
    xdotool search --onlyvisible --name '^Kalvostra--Quindrel V1\.0$' 2>/dev/null
}

# The focus starts in the Celsius box with "0" selected: typing replaces it.
xdotool type --delay 80 "100"
click_at "${convert_button[@]}"
expect "Fahrenheit box after converting 100" "$(box_text "${fahrenheit_box[@]}")" "212"
xdotool key Escape # close the context menu
sleep 0.2

# Alt+C selects the Celsius box; "1.2.3" fails to convert.
xdotool key alt+c
xdotool type --delay 80 "1.2.3"
click_at "${convert_button[@]}"
box=$(timeout 10 xdotool search --sync --onlyvisible --name '^Kalvostra--Quindrel V1\.0$' | head -1)
expect "error box caption" "$(window_property "$box" _NET_WM_NAME)" '"Kalvostra--Quindrel V1.0"'
xdotool windowactivate --sync "$box" 2>/dev/null
sleep 0.3
import -window root "$WORKDIR/error-box.png"
printf 'unchanged' | xclip -selection clipboard -i >/dev/null 2>&1
xdotool key ctrl+c
for _ in $(seq 30); do
    copied=$(timeout 5 xclip -selection clipboard -o 2>/dev/null | sed -n 4p)
    [[ -n "$copied" ]] && break
    sleep 0.1
done
expect "error box text" "$copied" "'1.2.3' is not a valid floating point value."
xdotool key Return
expect "error box closed by Enter" "$(wait_error_boxes 0)" 0

# The focus is back on the convert button: Enter converts again and fails again.
sleep 0.3
xdotool key Return
expect "Enter on the convert button shows the error again" "$(wait_error_boxes 1)" 1
xdotool key Return
expect "error box closed again" "$(wait_error_boxes 0)" 0
expect "Fahrenheit box unchanged" "$(box_text "${fahrenheit_box[@]}")" "212"
xdotool key Escape
sleep 0.2
import -window root "$WORKDIR/window.png"

# Minimizing and restoring gives the focus back to the control that had it: a left click
# puts the caret at the end of "212" in the Fahrenheit box; after restoring, "5" goes there.
click_at "${fahrenheit_box[@]}"
xdotool key End
xdotool windowminimize --sync "$window"
sleep 0.3
expect "minimized" "$(xprop -id "$window" WM_STATE | grep -c Iconic)" 1
xdotool windowactivate "$window" # as a taskbar does to restore it
for _ in $(seq 30); do
    xprop -id "$window" WM_STATE | grep -q Normal && break
    sleep 0.1
done
sleep 0.5
xdotool type "5"
expect "typing after restoring goes to the Fahrenheit box" "$(box_text "${fahrenheit_box[@]}")" "2125"
xdotool key Escape
sleep 0.2

xdotool windowactivate --sync "$window"
xdotool key --clearmodifiers alt+F4
for _ in $(seq 50); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
done
if kill -0 "$pid" 2>/dev/null; then
    echo "FAILED: the program still runs after Alt+F4"
    kill "$pid"
    failures=$((failures + 1))
fi
wait "$pid"
expect "exit code after closing" "$?" 0
exit $((failures > 0))
