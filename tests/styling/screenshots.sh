#!/usr/bin/env bash
# Screenshots of the styled window on a private X server with openbox, for checking the flat
# look by eye: at rest, with the focus on the convert button, with a hint showing, and with
# the pointer on the button (hot, not focused).
# Usage: screenshots.sh path/to/quindrel output-folder
set -euo pipefail
program=$(realpath "$1")
WORKDIR=$(realpath -m "$2")
mkdir -p "$WORKDIR"
source "$(dirname "$0")/../e2e/x11-session.sh"
trap stop_x11_session EXIT
start_x11_session

"$program" >"$WORKDIR/quindrel.log" 2>&1 &
APP_PID=$!
trap 'kill $APP_PID 2>/dev/null; stop_x11_session' EXIT
window=""
for _ in $(seq 100); do
    window=$(xdotool search --name '^Quindrel V1.0$' 2>/dev/null | head -1 || true)
    [[ -n "$window" ]] && break
    sleep 0.1
done
[[ -n "$window" ]] || { echo "the window did not appear"; exit 1; }
sleep 0.5

# Client area origin on the screen.
eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print "cx=" $4} /Absolute upper-left Y/ {print "cy=" $4}')"
echo "client area at $cx,$cy" >"$WORKDIR/client-origin.txt"
shot() { import -window root -crop 380x240+$((cx - 40))+$((cy - 50)) +repage "$WORKDIR/$1.png"; }

# Pointer away from the window; focus in Edit1 from the start.
xdotool mousemove 900 700
sleep 0.3
shot rest

# Tab three times: Edit2, the checked direction button, the convert button.
xdotool key --window "$window" Tab Tab Tab
sleep 0.3
shot focus-on-button

# The pointer passes over the focused button and leaves: resting face, lighter picture,
# highlighted edge.
xdotool mousemove $((cx + 150)) $((cy + 88))
sleep 0.1
xdotool mousemove 900 700
sleep 0.3
shot focus-on-button-pointer-passed

# Focus back in Edit1, pointer resting on the convert button (client 150, 88).
xdotool key --window "$window" Tab
xdotool mousemove $((cx + 150)) $((cy + 88))
sleep 0.2
shot button-hot
sleep 0.6
shot hint-showing
import -window root "$WORKDIR/hint-showing-screen.png"
sleep 5
shot hint-timed-out

# The button's right part lies in the top-right quarter of the screen: the hint goes left
# of the pointer, its strip on the right.
xdotool mousemove 900 700
sleep 0.2
xdotool mousemove $((cx + 170)) $((cy + 88))
sleep 0.8
import -window root -crop 380x240+$((cx - 40))+$((cy - 50)) +repage "$WORKDIR/hint-top-right-quarter.png"

# Press and hold on the button: shading line on the left and top.
xdotool mousemove $((cx + 150)) $((cy + 88)) mousedown 1
sleep 0.3
shot button-pressed
xdotool mousemove 900 700
sleep 0.3
shot button-pressed-left
xdotool mouseup 1
echo "screenshots in $WORKDIR"
