#!/usr/bin/env bash
# The flat hint of the real program on an X server with openbox, driven by real pointer
# movement: resting on the convert button shows the hint window 12 pixels right of and below
# the pointer (top-left quarter of the screen), 19 pixels high with the amber strip on the
# left; the button is hot; the focus stays in the Celsius box; the hint is gone after its
# 5 seconds and does not come back while the pointer stays. A key press hides it at once; a
# movement over the button then brings it back.
# Usage: hint_on_x11_test.sh PROGRAM OUTPUT_DIR
set -uo pipefail
program=$1
WORKDIR=$2
mkdir -p "$WORKDIR"
source "$(dirname "$0")/../e2e/x11-session.sh"
trap stop_x11_session EXIT
start_x11_session || exit 1

# The colour of one pixel of a screenshot, as "r,g,b".
pixel() {
    convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- | sed -n '2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
# How many pixels of the colour r,g,b follow each other from (x, y) rightwards or downwards.
run_length() { # file x y right|down r,g,b
    local geometry
    if [[ $4 == right ]]; then geometry="400x1+$2+$3"; else geometry="1x200+$2+$3"; fi
    convert "$1" -crop "$geometry" +repage -depth 8 txt:- |
        awk -v want="($5)" 'NR > 1 { if (index($2, want) == 1 && !stop) n++; else stop = 1 } END { print n + 0 }'
}

start_program_window "$program"
trap 'kill $pid 2>/dev/null; stop_x11_session' EXIT
sleep 1
eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print "cx=" $4} /Absolute upper-left Y/ {print "cy=" $4}')"

# Rest on the convert button (client 120,76, 68 x 25), in the top-left quarter of the screen.
px=$((cx + 150))
py=$((cy + 88))
xdotool mousemove "$px" "$py"
sleep 1.2
import -window root "$WORKDIR/hint.png"

expect "hint frame at pointer + 12" "$(pixel "$WORKDIR/hint.png" $((px + 12)) $((py + 12)))" "0,0,0"
expect "amber strip inside the frame" "$(pixel "$WORKDIR/hint.png" $((px + 14)) $((py + 29)))" "255,210,83"
expect "strip 14 pixels wide" "$(run_length "$WORKDIR/hint.png" $((px + 13)) $((py + 29)) right 255,210,83)" 14
expect "white beside the strip" "$(pixel "$WORKDIR/hint.png" $((px + 27)) $((py + 29)))" "255,255,255"
expect "hint window 19 pixels high" "$(run_length "$WORKDIR/hint.png" $((px + 12)) $((py + 12)) down 0,0,0)" 19
# Frame, strip, then white up to the right frame along the lowest inner row, below the text.
white=$(run_length "$WORKDIR/hint.png" $((px + 27)) $((py + 29)) right 255,255,255)
width=$((1 + 14 + white + 1))
echo "hint window width: $width"
expect "right frame after the white" "$(pixel "$WORKDIR/hint.png" $((px + 27 + white)) $((py + 29)))" "0,0,0"
# "点击这里进行换算": eight characters of 11 pixels in the hint font, plus 22.
expect "hint window width" "$width" 110
expect "button hot face" "$(pixel "$WORKDIR/hint.png" $((cx + 123)) $((cy + 90)))" "229,227,222"
expect "focus still in the Celsius box (hot inner line)" "$(pixel "$WORKDIR/hint.png" $((cx + 47)) $((cy + 14)))" "157,167,195"
expect "main window still active" "$(xdotool getactivewindow)" "$window"

# A key press hides the hint; moving on the button starts the wait again.
xdotool key shift
sleep 0.2
import -window root "$WORKDIR/after-key.png"
[[ "$(pixel "$WORKDIR/after-key.png" $((px + 14)) $((py + 29)))" != "255,210,83" ]]
expect "hint hidden by a key press" "$?" 0
xdotool mousemove $((px + 1)) "$py"
sleep 1.0
import -window root "$WORKDIR/again.png"
expect "hint back after a movement and a rest" "$(pixel "$WORKDIR/again.png" $((px + 15)) $((py + 29)))" "255,210,83"

sleep 5.3
import -window root "$WORKDIR/timed-out.png"
[[ "$(pixel "$WORKDIR/timed-out.png" $((px + 14)) $((py + 29)))" != "255,210,83" ]]
expect "hint hidden after 5 seconds, not back while the pointer stays" "$?" 0

kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
if ((failures > 0)); then
    echo "$failures check(s) failed; screenshots in $WORKDIR"
    exit 1
fi
echo "all checks passed"
