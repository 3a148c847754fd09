#!/usr/bin/env bash
# The flat hint of the real program on an X server with openbox, driven by real pointer
# movement: resting on the convert button shows the hint window 12 pixels right of and below
# the pointer (top-left quarter of the screen), 19 pixels high with the amber strip on the
# left; the button is hot; the focus stays in the Celsius box. A key press hides it; a
# movement over the button then brings it back; it is gone after its 5 seconds and does not
# come back while the pointer stays. Each state is waited for with a generous bound, so a busy
# machine slows the test down without failing it.
# Usage: hint_on_x11_test.sh PROGRAM OUTPUT_DIR
set -uo pipefail
source "$(dirname "$0")/../e2e/x11-session.sh"
take_program_and_folder "$1" "$2"
start_x11_session || exit 1

# How many pixels of the colour r,g,b follow each other from (x, y) rightwards or downwards.
run_length() { # file x y right|down r,g,b
    local geometry
    if [[ $4 == right ]]; then geometry="400x1+$2+$3"; else geometry="1x200+$2+$3"; fi
    convert "$1" -crop "$geometry" +repage -depth 8 txt:- |
        awk -v want="($5)" 'NR > 1 { if (index($2, want) == 1 && !stop) n++; else stop = 1 } END { print n + 0 }'
}

start_program_window "$program"
active_window_is() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$window" ]]; }
wait_until 30 active_window_is
eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print "cx=" $4} /Absolute upper-left Y/ {print "cy=" $4}')"

# Rest on the convert button (client 120,76, 68 x 25), in the top-left quarter of the screen.
px=$((cx + 150))
py=$((cy + 88))
amber=255,210,83
# Takes a screenshot into $WORKDIR/$1 and succeeds when the hint's strip shows at x = $2.
hint_shows() { # file x
    import -window root "$WORKDIR/$1"
    [[ "$(picture_pixel "$WORKDIR/$1" "$2" $((py + 29)))" == "$amber" ]]
}
hint_hidden() { ! hint_shows "$@"; }

xdotool mousemove "$px" "$py"
wait_until 30 hint_shows hint.png $((px + 14))
# A key press hides the hint; moving on the button starts the wait again. The key goes at
# once, well within the hint's 5 seconds (a hint that timed out would not come back while the
# pointer stays); the screenshot is checked afterwards.
xdotool key shift
wait_until 30 hint_hidden after-key.png $((px + 14))
expect "hint hidden by a key press" "$?" 0
xdotool mousemove $((px + 1)) "$py"
wait_until 30 hint_shows again.png $((px + 15))
expect "hint back after a movement and a rest" "$?" 0

expect "hint frame at pointer + 12" "$(picture_pixel "$WORKDIR/hint.png" $((px + 12)) $((py + 12)))" "0,0,0"
expect "amber strip inside the frame" "$(picture_pixel "$WORKDIR/hint.png" $((px + 14)) $((py + 29)))" "255,210,83"
expect "strip 14 pixels wide" "$(run_length "$WORKDIR/hint.png" $((px + 13)) $((py + 29)) right 255,210,83)" 14
expect "white beside the strip" "$(picture_pixel "$WORKDIR/hint.png" $((px + 27)) $((py + 29)))" "255,255,255"
expect "hint window 19 pixels high" "$(run_length "$WORKDIR/hint.png" $((px + 12)) $((py + 12)) down 0,0,0)" 19
# Frame, strip, then white up to the right frame along the lowest inner row, below the text.
white=$(run_length "$WORKDIR/hint.png" $((px + 27)) $((py + 29)) right 255,255,255)
width=$((1 + 14 + white + 1))
echo "hint window width: $width"
expect "right frame after the white" "$(picture_pixel "$WORKDIR/hint.png" $((px + 27 + white)) $((py + 29)))" "0,0,0"
# "点击这里进行换算": eight characters of 11 pixels in the hint font, plus 22.
expect "hint window width" "$width" 110
expect "button hot face" "$(picture_pixel "$WORKDIR/hint.png" $((cx + 123)) $((cy + 90)))" "229,227,222"
expect "focus still in the Celsius box (hot inner line)" "$(picture_pixel "$WORKDIR/hint.png" $((cx + 47)) $((cy + 14)))" "157,167,195"
expect "main window still active" "$(xdotool getactivewindow)" "$window"

# The hint hides itself after its 5 seconds (a bound of 60 s, for a busy machine) and stays
# hidden while the pointer rests: watched for 2 seconds, four times the wait before a hint.
wait_until 60 hint_hidden timed-out.png $((px + 14))
expect "hint hidden after its time" "$?" 0
deadline=$((SECONDS + 2))
stayed_hidden=0
while ((SECONDS <= deadline)); do
    hint_hidden still-hidden.png $((px + 14)) || { stayed_hidden=1; break; }
done
expect "hint not back while the pointer stays" "$stayed_hidden" 0
end_with_the_checks
