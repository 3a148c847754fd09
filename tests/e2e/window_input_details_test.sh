#!/usr/bin/env bash
# The window's finer points on an X server with openbox, driven by real input (XTest through
# xdotool):
#  - Home, Down and a digit in the Celsius box: Down moves the caret like Right ("05");
#  - a click at x 84 of the unchecked direction button RadioButton1 checks it (its whole
#    86 x 17 rectangle is the button): the focus goes to the Celsius box, text selected;
#  - a hint shows when the pointer leaves the window and comes back to exactly the pixel
#    where it left;
#  - the error box's caption shows whole in openbox's title bar: its title text is as wide
#    as that of a wide window with the same caption (screenshots in OUTPUT_DIR);
#  - with a window-manager rule that maximizes the program at launch it opens maximized,
#    and a maximize asked later through the window manager is undone.
# Usage: window_input_details_test.sh PROGRAM OUTPUT_DIR
set -uo pipefail
source "$(dirname "$0")/x11-session.sh"
take_program_and_folder "$1" "$2"
start_x11_session || exit 1

# The colour of one pixel of the screen now, as "r,g,b".
screen_pixel() { # x y
    import -window root -crop "1x1+$1+$2" +repage -depth 8 txt:- 2>/dev/null |
        sed -n '2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# The text of a value box: Tab twice leaves it, its mnemonic selects its whole text, and
# Copy (C) in its context menu (Menu key) puts it on the clipboard.
box_text() { # c (Celsius) or f (Fahrenheit)
    seed_clipboard
    xdotool key Tab Tab "alt+$1" Menu c
    local text=unchanged
    for _ in $(seq 50); do
        text=$(timeout 5 xclip -selection clipboard -o 2>/dev/null)
        [[ "$text" != unchanged ]] && break
        sleep 0.1
    done
    printf '%s' "$text"
}

# Where the client area's top left is on the screen: sets cx and cy.
client_origin() {
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "cx=" $4} /Absolute upper-left Y/ {print "cy=" $4}')"
}

start_program_window "$program"
xdotool windowactivate --sync "$window"
client_origin "$window"
radio1=(102 83)        # x 84, y 8 of RadioButton1 (client 18, 75)
radio2_centre=(61 102) # RadioButton2 (client 18, 94, 86 x 17)
convert_button=(154 88)

# 1. The focus starts in the Celsius box with "0" selected: Home, Down, 5 give "05".
wait_until 30 bash -c "xdotool getactivewindow | grep -qx $window"
xdotool key Home Down 5
expect "Down moves the caret like Right" "$(box_text c)" "05"

# 2. Switch to Fahrenheit to Celsius, then click RadioButton1 at x 84: it is checked and
# its handler selects the Celsius box, so "7" replaces its text.
xdotool mousemove $((cx + radio2_centre[0])) $((cy + radio2_centre[1])) click 1
xdotool mousemove $((cx + radio1[0])) $((cy + radio1[1])) click 1
xdotool type 7
expect "a click at x 84 checks RadioButton1 and selects the Celsius box" "$(box_text c)" "7"

# 3. Rest on the convert button: the hint shows (its amber strip 14, 29 from the pointer).
px=$((cx + convert_button[0]))
py=$((cy + convert_button[1]))
hint_shows() { [[ "$(screen_pixel $((px + 14)) $((py + 29)))" == "255,210,83" ]]; }
hint_hidden() { ! hint_shows; }
xdotool mousemove "$px" "$py"
wait_until 30 hint_shows
expect "hint after resting on the convert button" "$?" 0
# Off the window the hint goes; back at the very same pixel it comes again.
xdotool mousemove 1000 740
wait_until 30 hint_hidden
expect "hint hidden off the window" "$?" 0
xdotool mousemove "$px" "$py"
wait_until 30 hint_shows
expect "hint back after returning to the same pixel" "$?" 0
import -window root "$WORKDIR/hint-back.png"
xdotool mousemove 1000 740

# 4. The error box's caption in openbox's title bar, against a wide window with the same
# caption: the white title text, cut out of the title bar between its icon and buttons,
# has the same size in both (an elided caption is narrower).
title_text_size() { # window screenshot
    local x y width top
    [[ -n "$1" ]] || return 1
    client_origin "$1"
    x=$cx
    y=$cy
    width=$(xwininfo -id "$1" | awk '/Width:/ {print $2}')
    top=$(window_property "$1" _NET_FRAME_EXTENTS | cut -d, -f3 | tr -d ' ')
    convert "$2" -crop "$((width - 72))x$((top - 2))+$((x + 20))+$((y - top + 1))" +repage \
        -colorspace gray -threshold 85% -trim -format '%wx%h' info: 2>/dev/null
}
caption='Kalvostra--Quindrel V1.0'
xmessage -geometry 600x60+300+500 -title "$caption" reference >/dev/null 2>&1 &
reference_pid=$!
x11_session_track "$reference_pid"
reference=$(timeout 10 xdotool search --sync --onlyvisible --name "^$caption\$" | head -1)
xdotool windowactivate --sync "$reference"
wait_until 30 bash -c "xdotool getactivewindow | grep -qx $reference"
import -window root "$WORKDIR/reference-caption.png"
reference_size=$(title_text_size "$reference" "$WORKDIR/reference-caption.png")
kill "$reference_pid"
wait_until 30 bash -c "! xdotool search --onlyvisible --name '^$caption\$' >/dev/null"
echo "reference title text: $reference_size"

xdotool windowactivate --sync "$window"
client_origin "$window"
# The shortest message the window shows: "Floating point overflow." ("E" cannot be typed),
# converting from Celsius (a click in the middle of RadioButton1).
xdotool mousemove $((cx + 61)) $((cy + 83)) click 1
printf '1E400' | xclip -selection clipboard -i >/dev/null 2>&1
xdotool key alt+c shift+Insert
xdotool mousemove $((cx + convert_button[0])) $((cy + convert_button[1])) click 1
box=$(timeout 10 xdotool search --sync --onlyvisible --name "^$caption\$" | head -1)
[[ -n "$box" ]] && wait_until 30 bash -c "xdotool getactivewindow | grep -qx $box"
import -window root "$WORKDIR/error-box-caption.png"
expect "error box caption shown whole" "$(title_text_size "$box" "$WORKDIR/error-box-caption.png")" \
    "$reference_size"
xdotool key Return
wait_until 30 bash -c "! xdotool search --onlyvisible --name '^$caption\$' >/dev/null"

xdotool windowactivate --sync "$window"
xdotool key --clearmodifiers alt+F4
await_program_end 30
expect "exit code after closing" "$status" 0
pid=

# 5. A window-manager rule maximizes the program at launch (matched by its instance name,
# which the window carries from its creation); Super+Up asks openbox to
# maximize the active window later.
sed -e 's|<applications>|<applications><application name="quindrel" type="normal"><maximized>yes</maximized></application>|' \
    -e 's|<keyboard>|<keyboard><keybind key="W-Up"><action name="Maximize"/></keybind><keybind key="W-Down"><action name="Unmaximize"/></keybind>|' \
    /etc/xdg/openbox/rc.xml >"$WORKDIR/maximize-rc.xml"
old_wm=$(xprop -root _NET_SUPPORTING_WM_CHECK)
openbox --replace --config-file "$WORKDIR/maximize-rc.xml" >"$WORKDIR/openbox-maximize.log" 2>&1 &
x11_session_track $!
wait_until 60 bash -c "[[ \"\$(xprop -root _NET_SUPPORTING_WM_CHECK)\" != '$old_wm' ]] && xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id'"

maximized() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_MAXIMIZED_VERT; }
start_program_window "$program"
xdotool windowactivate --sync "$window"
# Once typing reaches the Celsius box the launch is over.
xdotool type 3
expect "typing reaches the maximized window" "$(box_text c)" "3"
maximized
expect "opens maximized by the window manager's rule" "$?" 0
xdotool key super+Down
wait_until 30 bash -c "! xprop -id $window _NET_WM_STATE | grep -q MAXIMIZED"
expect "restored by the user" "$?" 0
xdotool key super+Up
# openbox maximizes, the program undoes it.
wait_until 30 bash -c "xwininfo -id $window | awk '/Width:/ {exit !(\$2 < 500)}' && ! xprop -id $window _NET_WM_STATE | grep -q MAXIMIZED"
expect "a later maximize is undone" "$?" 0
import -window root "$WORKDIR/after-later-maximize.png"

xdotool key --clearmodifiers alt+F4
await_program_end 30
expect "exit code after closing the maximized start" "$status" 0
pid=

end_with_the_checks
