#!/usr/bin/env bash
# Screenshots of the styled window on a private X server with openbox, for checking the flat
# look by eye: at rest, with the focus on the convert button, with a hint showing, and with
# the pointer on the button (hot, not focused). Each picture is taken once the screen has
# settled (two screenshots in a row alike) or, for the hints, once the hint shows.
# Usage: screenshots.sh path/to/quindrel output-folder
set -euo pipefail
program=$(realpath "$1")
WORKDIR=$(realpath -m "$2")
mkdir -p "$WORKDIR"
source "$(dirname "$0")/../e2e/x11-session.sh"
start_x11_session
start_program_window "$program"
active_window_is() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$window" ]]; }
wait_until 30 active_window_is

# Client area origin on the screen.
eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print "cx=" $4} /Absolute upper-left Y/ {print "cy=" $4}')"
echo "client area at $cx,$cy" >"$WORKDIR/client-origin.txt"
crop() { import -window root -crop 380x240+$((cx - 40))+$((cy - 50)) +repage "$1"; }
same_twice() {
    crop "$WORKDIR/.previous.png"
    crop "$WORKDIR/.current.png"
    [[ "$(differing_pixels "$WORKDIR/.previous.png" "$WORKDIR/.current.png")" == 0 ]]
}
shot() { # name: once the picture has settled
    wait_until 30 same_twice || true
    mv "$WORKDIR/.current.png" "$WORKDIR/$1.png"
    rm -f "$WORKDIR/.previous.png"
}
# Succeeds when the program shows a hint window: one of its own that bypasses the window
# manager and is as low as a hint.
hint_window_shows() { program_popup_shows "h < 40"; }
no_hint_window() { ! hint_window_shows; }

# Pointer away from the window; focus in Edit1 from the start.
xdotool mousemove 900 700
shot rest

# Tab three times: Edit2, the checked direction button, the convert button.
xdotool key --window "$window" Tab Tab Tab
shot focus-on-button

# The pointer passes over the focused button and leaves: resting face, lighter picture,
# highlighted edge.
xdotool mousemove $((cx + 150)) $((cy + 88))
xdotool mousemove 900 700
shot focus-on-button-pointer-passed

# Focus back in Edit1, pointer resting on the convert button (client 150, 88): hot at once,
# the hint after its pause, gone after its time.
# A pointer that jumps onto the button from outside the window gets no motion event there,
# so it comes in through the frame as a user's pointer does.
xdotool key --window "$window" Tab
xdotool mousemove $((cx + 100)) $((cy + 88))
xdotool mousemove $((cx + 150)) $((cy + 88))
crop "$WORKDIR/button-hot.png"
wait_until 30 hint_window_shows || true
shot hint-showing
import -window root "$WORKDIR/hint-showing-screen.png"
wait_until 60 no_hint_window || true
shot hint-timed-out

# The button's right part lies in the top-right quarter of the screen: the hint goes left
# of the pointer, its strip on the right.
xdotool mousemove 900 700
xdotool mousemove $((cx + 100)) $((cy + 88))
xdotool mousemove $((cx + 170)) $((cy + 88))
wait_until 30 hint_window_shows || true
shot hint-top-right-quarter

# Press and hold on the button: shading line on the left and top.
xdotool mousemove $((cx + 150)) $((cy + 88)) mousedown 1
shot button-pressed
xdotool mousemove 900 700
shot button-pressed-left
xdotool mouseup 1
echo "screenshots in $WORKDIR"
