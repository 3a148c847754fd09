#!/usr/bin/env bash
# Photographs the window's client area on a private X server with openbox, every control in
# every state, under one desktop colour scheme, for measuring and for looking at:
#   rest                      focus in the Celsius box, pointer away
#   box-hot                   pointer over the Fahrenheit box
#   box-focused               the Fahrenheit box focused (Tab)
#   radio-checked-focused     the checked direction button focused (Tab Tab)
#   radio-unchecked-hot       pointer over the unchecked direction button
#   radio-unchecked-pressed   the mouse button held on it
#   button-focused            the convert button focused (Tab Tab Tab)
#   button-focused-hot        ... and the pointer over it
#   button-space-held         ... and Space held down
#   button-hot                focus in the Celsius box, pointer over the button
#   button-pressed            ... and the left mouse button held
#   other-checked             the other direction button checked (the first one unchecked)
# Each picture is taken once the screen has settled (two screenshots in a row alike).
# Usage: photograph-control-states.sh PROGRAM OUTPUT_DIR SCHEME
#   SCHEME  classic (no platform theme), gtk-light (Adwaita), gtk-dark (Adwaita:dark, both
#           with the GTK platform theme), kde-dark (a KDE desktop with Breeze Dark colours)
set -euo pipefail
program=$(realpath "$1")
WORKDIR=$(realpath -m "$2")
scheme=$3
mkdir -p "$WORKDIR"
source "$(dirname "$0")/../tests/e2e/x11-session.sh"
unset QT_QPA_PLATFORMTHEME GTK_THEME XDG_CURRENT_DESKTOP KDE_SESSION_VERSION
case $scheme in
classic) ;;
gtk-light) export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita ;;
gtk-dark) export QT_QPA_PLATFORMTHEME=gtk3 GTK_THEME=Adwaita:dark ;;
kde-dark)
    export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 XDG_CONFIG_HOME=$WORKDIR/config
    mkdir -p "$XDG_CONFIG_HOME"
    cp "$(dirname "$0")/../tests/styling/breeze-dark-kdeglobals" "$XDG_CONFIG_HOME/kdeglobals"
    ;;
*) echo "photograph-control-states.sh: unknown scheme $scheme" >&2; exit 2 ;;
esac
start_x11_session
start_program_window "$program"
active_window_is() { [[ "$(xdotool getactivewindow 2>/dev/null)" == "$window" ]]; }
wait_until 30 active_window_is
eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print "cx=" $4} /Absolute upper-left Y/ {print "cy=" $4}')"
# The client area, the inside of the Celsius box (where the caret blinks) painted over.
crop() {
    import -window root -crop "195x123+$cx+$cy" +repage "$1"
    convert "$1" -fill magenta -draw "rectangle 48,7 189,21" "$1"
}
same_twice() {
    crop "$WORKDIR/.previous.png"
    crop "$WORKDIR/.current.png"
    # Counted by differing_pixels: compare's own words differ between ImageMagick versions (7.1.2
    # prints "0 (0)" for alike pictures). A picture compare cannot read ends the photographing.
    local count
    count=$(differing_pixels "$WORKDIR/.previous.png" "$WORKDIR/.current.png") || exit 2
    ((count == 0))
}
shot() { # name
    if ! wait_until 30 same_twice; then
        echo "photograph-control-states.sh: the screen did not settle at $1" >&2
        exit 1
    fi
    mv "$WORKDIR/.current.png" "$WORKDIR/$1.png"
    rm -f "$WORKDIR/.previous.png"
}
away() { xdotool mousemove 900 700; }
# The pointer comes in through the window, as a user's does.
onto() { # client x, y
    xdotool mousemove $((cx + 2)) $((cy + $2)) mousemove $((cx + $1 - 20)) $((cy + $2)) \
        mousemove $((cx + $1)) $((cy + $2))
}
away
shot rest
onto 120 40
shot box-hot
away
xdotool key --window "$window" Tab
shot box-focused
xdotool key --window "$window" Tab
shot radio-checked-focused
onto 40 102
shot radio-unchecked-hot
xdotool mousedown 1
shot radio-unchecked-pressed
# Released away from it: not checked.
xdotool mousemove $((cx + 60)) $((cy + 10)) mouseup 1
away
xdotool key --window "$window" Tab
shot button-focused
onto 154 88
shot button-focused-hot
away
xdotool keydown --window "$window" space
shot button-space-held
# Space released away from the button's focus: Tab first, so that it does not convert.
xdotool key --window "$window" Tab
xdotool keyup --window "$window" space
onto 154 88
shot button-hot
xdotool mousedown 1
shot button-pressed
away
xdotool mouseup 1
onto 40 102
xdotool click 1
away
shot other-checked
kill -TERM "$pid"
await_program_end 30
echo "pictures in $WORKDIR"
