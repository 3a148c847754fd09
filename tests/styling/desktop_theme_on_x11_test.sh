#!/usr/bin/env bash
# The window under the toolkit's GTK platform theme on an X server with openbox. With GTK's
# Adwaita theme in its dark variant the toolkit's palette is dark (Button and Window 50,50,50,
# WindowText 240,240,240 with Qt 6.4; 255,255,255 with Qt 6.8): the window's face is the
# palette's Button colour, a caption is drawn in its WindowText (both as the toolkit's theme
# gives them there, asked of the toolkit by PALETTE_PROGRAM under the same theme on the same
# server), and the hint keeps its stored white with dark, legible text. With the light
# variant the window is the classic one pixel for pixel, as without a platform theme (the
# blinking caret's box left out of the comparison). With the dark variant the edges of the
# unchecked direction button, the unfocused value box and the convert button at rest stand
# out from the face by 3 : 1 or more. Screenshots go to OUTPUT_DIR.
# Usage: desktop_theme_on_x11_test.sh PROGRAM PALETTE_PROGRAM OUTPUT_DIR
set -uo pipefail
source "$(dirname "$0")/../e2e/x11-session.sh"
take_program_and_folder "$1" "$3"
palette_program=$2
start_x11_session || exit 1

# How many pixels of a crop (WxH+X+Y) have the colour r,g,b.
count_colour() { # file geometry r,g,b
    convert "$1" -crop "$2" +repage -alpha off -depth 8 txt:- | grep -c "($3)" || true
}
# The longest run of pixels of the colour r,g,b in any row of a crop.
longest_run() { # file geometry r,g,b
    convert "$1" -crop "$2" +repage -alpha off -depth 8 txt:- |
        awk -v want="($3)" -F'[,:]' 'NR > 1 {
            if ($2 != row) { row = $2; n = 0 }
            if (index($0, want) > 0) { n++; if (n > best) best = n } else n = 0
        } END { print best + 0 }'
}

# "legible" when some pixel of a crop stands out from white by 4.5 : 1 or more (contrast of
# relative luminances as the accessibility guidelines define it), else the best ratio.
best_contrast_on_white() { # file geometry
    convert "$1" -crop "$2" +repage -alpha off -depth 8 txt:- |
        awk -F'[(),]' 'function lin(v) { v /= 255; return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ^ 2.4 }
            NR > 1 { l = 0.2126 * lin($3) + 0.7152 * lin($4) + 0.0722 * lin($5)
                     r = 1.05 / (l + 0.05); if (r > best) best = r }
            END { if (best >= 4.5) print "legible"; else printf "%.2f\n", best }'
}

# The contrast of a pixel r,g,b with the colour r,g,b, times 100, rounded down.
contrast_x100() { # r,g,b r,g,b
    awk -v a="$1" -v b="$2" 'function lin(v) { v /= 255; return v <= 0.04045 ? v / 12.92 : ((v + 0.055) / 1.055) ^ 2.4 }
        function lum(c,  p) { split(c, p, ","); return 0.2126 * lin(p[1]) + 0.7152 * lin(p[2]) + 0.0722 * lin(p[3]) }
        BEGIN { x = lum(a); y = lum(b); if (x < y) { t = x; x = y; y = t }
                printf "%d\n", int(100 * (x + 0.05) / (y + 0.05)) }'
}
# The best contrast, times 100, of any pixel of a crop with the colour r,g,b.
best_contrast_x100() { # file geometry r,g,b
    convert "$1" -crop "$2" +repage -alpha off -depth 8 txt:- |
        sed -n 's/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p' | sort -u |
        while read -r c; do contrast_x100 "$c" "$3"; done | sort -n | tail -1
}
# "3:1" when every named part of a screenshot (NAME=WxH+X+Y ...) has a pixel that stands out
# from the colour r,g,b by 3 : 1 or more; else the first part that does not, with its best.
edges_stand_out() { # file r,g,b NAME=GEOMETRY...
    local file=$1 face=$2 part best
    shift 2
    for part in "$@"; do
        best=$(best_contrast_x100 "$file" "${part#*=}" "$face")
        if ((best < 300)); then
            echo "${part%%=*} at $((best / 100)).$(printf %02d $((best % 100))):1"
            return
        fi
    done
    echo "3:1"
}

active_window_is() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$window" ]]; }
# Starts the program under the given theme settings and sets $cx, $cy (the client area's
# origin on the screen).
start_under_theme() { # QT_QPA_PLATFORMTHEME GTK_THEME
    export QT_QPA_PLATFORMTHEME=$1 GTK_THEME=$2
    start_program_window "$program"
    wait_until 30 active_window_is
    eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print "cx=" $4} /Absolute upper-left Y/ {print "cy=" $4}')"
    xdotool mousemove 900 700
}
end_program() {
    kill -TERM "$pid"
    await_program_end 30
}
# The client area, 195 x 123, with the inside of the Celsius box (where the caret blinks)
# painted over.
client_crop() { # output
    import -window root -crop "195x123+$cx+$cy" +repage "$1.full.png"
    convert "$1.full.png" -fill magenta -draw "rectangle 48,7 189,21" "$1"
}
same_twice() { # output
    client_crop "$1.previous.png"
    client_crop "$1"
    [[ "$(differing_pixels "$1.previous.png" "$1")" == 0 ]]
}

# Today's window: no platform theme.
start_under_theme "" ""
wait_until 30 same_twice "$WORKDIR/plain.png"
end_program

# The light GTK theme: the same window.
start_under_theme gtk3 Adwaita
wait_until 30 same_twice "$WORKDIR/light.png"
expect "light theme: window pixel for pixel as without a theme" \
    "$(differing_pixels "$WORKDIR/plain.png" "$WORKDIR/light.png")" 0
end_program

# The dark GTK theme, and the colours the toolkit's theme gives under it.
# (What the toolkit leaks at its end under the theme is the program's test's, not this one's.)
ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 QT_QPA_PLATFORMTHEME=gtk3 \
    GTK_THEME=Adwaita:dark "$palette_program" >"$WORKDIR/dark-palette.txt" ||
    { echo "FAILED: $palette_program did not give the theme's palette"; exit 1; }
palette_colour() { sed -n "s/^$1 \([0-9]*,[0-9]*,[0-9]*\)\$/\1/p" "$WORKDIR/dark-palette.txt"; }
face=$(palette_colour Button)
caption=$(palette_colour WindowText)
echo "the toolkit's dark theme: Button $face, WindowText $caption"
# What the window is compared with holds only for a dark palette whose window text is legible
# on its buttons (4.5 : 1); another one would be a change of the theme for the test to follow.
expect "dark theme: the toolkit's palette has legible window text on its buttons" \
    "$(($(contrast_x100 "$caption" "$face") >= 450))" 1
start_under_theme gtk3 Adwaita:dark
wait_until 30 same_twice "$WORKDIR/dark.png"
expect "dark theme: the window's face" "$(picture_pixel "$WORKDIR/dark.png" 2 100)" "$face"
# Label1 (4,8, 40 x 13) in the window text: its underlined mnemonic is a run of it.
label_run=$(longest_run "$WORKDIR/dark.png" 40x14+4+8 "$caption")
expect "dark theme: the Celsius caption is drawn in the window text" "$((label_run >= 4))" 1
expect "dark theme: no caption pixel in the classic black" \
    "$(count_colour "$WORKDIR/dark.png" 40x14+4+8 0,0,0)" 0
# The edges that tell where a control is and which state it is in, against the face, on each
# side: the unchecked direction button's circle (RadioButton2's 13-pixel circle at 18,96 in
# the flat frame at 11,59), the unfocused Fahrenheit box (46,31, 146 x 19) and the convert
# button at rest (120,76, 68 x 25).
expect "dark theme: the unchecked circle, the unfocused box's and the button's edges stand out" \
    "$(edges_stand_out "$WORKDIR/dark.png.full.png" "$face" \
        circle-top=13x4+18+96 circle-bottom=13x4+18+105 circle-left=4x13+18+96 circle-right=4x13+27+96 \
        box-top=140x1+49+31 box-bottom=140x1+49+49 box-left=1x15+46+33 box-right=1x15+191+33 \
        button-top=60x1+124+76 button-bottom=60x1+124+100 button-left=1x19+120+79 button-right=1x19+187+79)" \
    3:1
# The whole window with its frame, for a look.
import -window root -crop "$((195 + 20))x$((123 + 50))+$((cx - 10))+$((cy - 40))" +repage "$WORKDIR/dark-window.png"

# The hint over the convert button (client 150, 88): top-left quarter, so it shows 12 pixels
# right of and below the pointer, its amber strip on the left.
px=$((cx + 150))
py=$((cy + 88))
hint_shows() {
    import -window root "$WORKDIR/dark-hint-screen.png"
    [[ "$(picture_pixel "$WORKDIR/dark-hint-screen.png" $((px + 14)) $((py + 29)))" == 255,210,83 ]]
}
# The pointer comes in through the window, as a user's does.
xdotool mousemove $((cx + 100)) "$py"
xdotool mousemove "$px" "$py"
if wait_until 30 hint_shows; then
    hint_x=$((px + 12))
    hint_y=$((py + 12))
    convert "$WORKDIR/dark-hint-screen.png" -crop "200x19+$hint_x+$hint_y" +repage "$WORKDIR/dark-hint.png"
    expect "dark theme: the hint keeps its stored white" "$(picture_pixel "$WORKDIR/dark-hint.png" 60 1)" 255,255,255
    # Beside the strip (from x 15) the text, smoothed: its darkest pixel stands out from the
    # white background by at least 4.5 : 1.
    expect "dark theme: the hint's text is legible on its white" \
        "$(best_contrast_on_white "$WORKDIR/dark-hint.png" 80x17+15+1)" legible
    crop_x=$((cx - 10))
    crop_y=$((cy - 40))
    convert "$WORKDIR/dark-hint-screen.png" -crop "$((195 + 160))x$((123 + 100))+$crop_x+$crop_y" +repage \
        "$WORKDIR/dark-window-with-hint.png"
    # As the README shows it (tests/styling/screenshots.sh's crop).
    convert "$WORKDIR/dark-hint-screen.png" -crop "380x240+$((cx - 40))+$((cy - 50))" +repage \
        "$WORKDIR/dark-desktop.png"
else
    expect "dark theme: the hint shows" no yes
fi
end_program

[[ $failures == 0 ]]
