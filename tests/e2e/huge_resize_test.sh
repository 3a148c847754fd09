#!/usr/bin/env bash
# A window made 32767 x 32767 pixels under an address-space limit (ulimit -v 1500000: the
# toolkit gets no image to paint such a window on) leaves the program running: it skips the
# frames it cannot paint, and once the window is made small again it converts 100 degrees
# Celsius to 212 Fahrenheit, driven by real input. No window manager: the resize is the
# program's to take as it comes; the window has the focus (its value box draws its caret).
# Usage: huge_resize_test.sh PROGRAM OUTPUT_DIR
set -uo pipefail
program=$1
WORKDIR=$2
rm -rf "$WORKDIR"
mkdir -p "$WORKDIR"
source "$(dirname "$0")/x11-session.sh"
X11_SESSION_WM=none start_x11_session || exit 1

(
    ulimit -v 1500000
    ulimit -c 0
    cd "$WORKDIR" && exec env QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null \
        "$program"
) >"$WORKDIR/stdout.log" 2>"$WORKDIR/stderr.log" &
pid=$!
x11_session_track "$pid"
finds_window() {
    window=$(xdotool search --onlyvisible --pid "$pid" --name '^Quindrel V1\.0$' 2>/dev/null | head -1)
    [[ -n $window ]]
}
wait_until 60 finds_window || { echo "FAILED: no window"; exit 1; }
size_is() { # WIDTH HEIGHT
    [[ "$(xwininfo -id "$window" 2>/dev/null | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}')" == "$1x$2" ]]
}
running() { ! x11_session_gone "$pid"; }
# The toolkit says when a paint got no surface: the program has met the frame it cannot paint
# (or it has ended).
met_the_huge_frame() {
    grep -q 'QPainter::begin' "$WORKDIR/stderr.log" || ! running
}
read -r width height < <(xwininfo -id "$window" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w, h}')

# The window has the focus, so its value box shows its caret in every frame.
xdotool windowfocus --sync "$window"
xdotool windowsize "$window" 32767 32767
wait_until 30 size_is 32767 32767
wait_until 60 met_the_huge_frame
expect "the program runs after the huge resize" "$(running && echo yes)" yes
xdotool windowsize "$window" "$width" "$height"
wait_until 30 size_is "$width" "$height"

# The client area's top left on the screen, and the controls' centres in it (stored places).
X=$(xwininfo -id "$window" | awk '/Absolute upper-left X/{print $4}')
Y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/{print $4}')
click_at() { # x y [button]
    xdotool mousemove $((X + $1)) $((Y + $2)) click "${3:-1}"
}
popup_menu_shows() { program_popup_shows "h > 40"; }
clipboard_is_not() { # text
    copied=$(timeout 10 xclip -selection clipboard -o 2>/dev/null)
    [[ "$copied" != "$1" ]]
}
if running; then
    click_at 119 15
    xdotool key ctrl+a type 100
    click_at 154 88
    # The Fahrenheit box's text: a right click selects it all and opens the context menu, whose
    # Copy (C) puts it on the clipboard.
    seed_clipboard
    click_at 119 41 3
    wait_until 30 popup_menu_shows
    xdotool key c
    wait_until 30 clipboard_is_not unchanged
fi
expect "it converts once the window is small again" "${copied:-}" 212
expect "the program still runs" "$(running && echo yes)" yes
kill -TERM "$pid" 2>/dev/null
await_program_end 30
expect "it ends with status 0" "$status" 0
exit $((failures > 0))
