#!/usr/bin/env bash
# Text pasted through the real clipboard into the real program on an X server with openbox,
# driven by real input (XTest through xdotool):
#  - "0" x 32765 + "12345" pasted as Celsius is kept whole and converts as the batch tool
#    converts it;
#  - a paste of "a", U+202E, "RTL" gives an error box whose text reads in order on the
#    screen (screenshot in OUTPUT_DIR) and whose Ctrl+C copies the exact text;
#  - a paste of "12", NUL, " 34" gives an error box quoting all of it, drawn as the box for
#    a paste with U+0001 in the NUL's place, and its Ctrl+C copies the exact text;
#  - with "10mb" as the last argument (slow): 10 MB of digits convert as the batch tool
#    converts them; 10 MB that are not a number give the error box, on the screen, whose
#    Ctrl+C copies the whole message; the time until the result or the box shows and the
#    peak memory are printed, not checked.
# Usage: window_pasted_text_test.sh PROGRAM BATCH_TOOL OUTPUT_DIR [10mb]
set -uo pipefail
program=$1
batch_tool=$2
WORKDIR=$3
ten_megabytes=${4:-}
mkdir -p "$WORKDIR"
source "$(dirname "$0")/x11-session.sh"
start_x11_session || exit 1

caption='Kalvostra--Quindrel V1.0'
convert_button=(154 88)

# Puts the contents of a file on the clipboard; the serving xclip is ended with the test.
clipboard_from() { # file
    [[ -n "${clipboard_pid:-}" ]] && kill "$clipboard_pid" 2>/dev/null
    xclip -quiet -selection clipboard -i "$1" >/dev/null 2>&1 &
    clipboard_pid=$!
    x11_session_track "$clipboard_pid"
    wait_until 30 bash -c "timeout 10 xclip -selection clipboard -o 2>/dev/null | head -c 1 | grep -q ."
}

# Copies the clipboard to a file once it no longer holds the sentinel text.
clipboard_to() { # file
    for _ in $(seq 600); do
        timeout 60 xclip -selection clipboard -o >"$1" 2>/dev/null
        [[ "$(head -c 9 "$1")" != unchanged ]] && return 0
        sleep 0.1
    done
    return 1
}

# The text of a value box: Tab twice leaves it, its mnemonic selects its whole text, and
# Copy (C) in its context menu (Menu key) puts it on the clipboard.
box_text() { # c (Celsius) or f (Fahrenheit)
    seed_clipboard
    xdotool key Tab Tab "alt+$1" Menu c
    clipboard_to "$WORKDIR/box.txt"
    cat "$WORKDIR/box.txt"
}

# Pastes a file's text over the whole text of the Celsius box (Shift+Insert) and clicks the
# convert button.
paste_and_convert() { # file
    clipboard_from "$1"
    xdotool key Tab Tab alt+c shift+Insert
    xdotool mousemove $((cx + convert_button[0])) $((cy + convert_button[1])) click 1
}

peak_memory() { awk '/VmHWM/ {print $2 " kB"}' "/proc/$pid/status"; }
now() { date +%s.%N; }
elapsed() { awk -v a="$1" -v b="$(now)" 'BEGIN {printf "%.2f s", b - a}'; }

error_box() { xdotool search --onlyvisible --name "^$caption\$" 2>/dev/null | head -1; }

# The error box's second text line as Ctrl+C copies it (caption, text and button between
# dashed lines) into a file; then OK (Enter) closes the box.
copy_error_text_and_close() { # file
    local box
    box=$(error_box)
    xdotool windowactivate --sync "$box" 2>/dev/null
    seed_clipboard
    xdotool key ctrl+c
    clipboard_to "$WORKDIR/copied.txt"
    sed -n 4p "$WORKDIR/copied.txt" >"$1"
    xdotool key Return
    wait_until 60 bash -c "[[ -z \"\$(xdotool search --onlyvisible --name '^$caption\$' 2>/dev/null)\" ]]"
}

# The box's frame lies on the 1024 x 768 screen.
box_on_screen() { # window
    local x y w h extents
    eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "x=" $4} /Absolute upper-left Y/ {print "y=" $4} /Width:/ {print "w=" $2} /Height:/ {print "h=" $2}')"
    extents=$(window_property "$1" _NET_FRAME_EXTENTS | tr -d ' ')
    IFS=, read -r left right top bottom <<<"$extents"
    ((x - left >= 0 && y - top >= 0 && x + w + right <= 1024 && y + h + bottom <= 768))
}

start_program_window "$program"
xdotool windowactivate --sync "$window"
wait_until 30 bash -c "xdotool getactivewindow | grep -qx $window"
eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print "cx=" $4} /Absolute upper-left Y/ {print "cy=" $4}')"
echo "peak memory after start: $(peak_memory)"

# Past the toolkit's default limit of 32767 characters.
{ head -c 32765 /dev/zero | tr '\0' 0; printf 12345; } >"$WORKDIR/long.txt"
paste_and_convert "$WORKDIR/long.txt"
expect "32770 characters convert as the batch tool converts them" "$(box_text f)" \
    "$("$batch_tool" c2f "$(cat "$WORKDIR/long.txt")")"
expect "the Celsius box holds the whole paste" "$(box_text c | wc -c)" 32770

# Direction controls in pasted text.
printf 'a\u202eRTL' >"$WORKDIR/bidi.txt"
paste_and_convert "$WORKDIR/bidi.txt"
wait_until 60 bash -c "[[ -n \"\$(xdotool search --onlyvisible --name '^$caption\$' 2>/dev/null)\" ]]"
expect "a paste with U+202E gives the error box" "$?" 0
import -window root "$WORKDIR/bidi-error-box.png"
copy_error_text_and_close "$WORKDIR/bidi-message.txt"
expect "Ctrl+C copies the exact text" "$(cat "$WORKDIR/bidi-message.txt")" \
    "$(printf "'a\u202eRTL' is not a valid floating point value.")"

# A NUL in pasted text: the error box quotes the whole paste, and Ctrl+C copies the exact
# text. The box looks exactly as it does for a paste with U+0001 in the NUL's place: the NUL
# is drawn as the box draws any other control character (pictures in OUTPUT_DIR).
error_box_shown() {
    wait_until 60 bash -c "[[ -n \"\$(xdotool search --onlyvisible --name '^$caption\$' 2>/dev/null)\" ]]"
}
printf '12\001 34' >"$WORKDIR/soh.txt"
paste_and_convert "$WORKDIR/soh.txt"
error_box_shown
expect "a paste with U+0001 gives the error box" "$?" 0
import -window "$(error_box)" "$WORKDIR/soh-error-box.png"
xdotool key Return
wait_until 60 bash -c "[[ -z \"\$(xdotool search --onlyvisible --name '^$caption\$' 2>/dev/null)\" ]]"
printf '12\0 34' >"$WORKDIR/nul.txt"
paste_and_convert "$WORKDIR/nul.txt"
error_box_shown
expect "a paste with a NUL gives the error box" "$?" 0
import -window "$(error_box)" "$WORKDIR/nul-error-box.png"
expect "the NUL is drawn as U+0001 is (differing pixels)" \
    "$(differing_pixels "$WORKDIR/nul-error-box.png" "$WORKDIR/soh-error-box.png")" 0
copy_error_text_and_close "$WORKDIR/nul-message.txt"
printf "'12\0 34' is not a valid floating point value.\n" >"$WORKDIR/nul-expected.txt"
cmp -s "$WORKDIR/nul-message.txt" "$WORKDIR/nul-expected.txt"
expect "Ctrl+C copies the whole text, its NUL included" "$?" 0

if [[ "$ten_megabytes" == 10mb ]]; then
    # 10 MB of digits.
    { head -c $((10 * 1024 * 1024 - 5)) /dev/zero | tr '\0' 0; printf 12345; } >"$WORKDIR/10mb.txt"
    expected=$({ cat "$WORKDIR/10mb.txt"; echo; } | "$batch_tool" c2f)
    clipboard_from "$WORKDIR/10mb.txt"
    xdotool key Tab Tab alt+c shift+Insert
    start=$(now)
    xdotool mousemove $((cx + convert_button[0])) $((cy + convert_button[1])) click 1
    result=$(box_text f)
    echo "10 MB of digits: result read back after $(elapsed "$start"), peak memory $(peak_memory)"
    expect "10 MB of digits convert as the batch tool converts them" "$result" "$expected"

    # 10 MB that are not a number.
    { head -c $((10 * 1024 * 1024 - 5)) /dev/zero | tr '\0' 0; printf 1.2.3; } >"$WORKDIR/10mb-bad.txt"
    clipboard_from "$WORKDIR/10mb-bad.txt"
    xdotool key Tab Tab alt+c shift+Insert
    start=$(now)
    xdotool mousemove $((cx + convert_button[0])) $((cy + convert_button[1])) click 1
    wait_until 120 bash -c "[[ -n \"\$(xdotool search --onlyvisible --name '^$caption\$' 2>/dev/null)\" ]]"
    expect "10 MB that are not a number give the error box" "$?" 0
    echo "10 MB not a number: error box after $(elapsed "$start"), peak memory $(peak_memory)"
    box=$(error_box)
    box_on_screen "$box"
    expect "the error box lies on the screen" "$?" 0
    import -window root "$WORKDIR/10mb-error-box.png"
    { printf "'"; cat "$WORKDIR/10mb-bad.txt"; printf "' is not a valid floating point value.\n"; } \
        >"$WORKDIR/10mb-expected-message.txt"
    copy_error_text_and_close "$WORKDIR/10mb-message.txt"
    cmp -s "$WORKDIR/10mb-message.txt" "$WORKDIR/10mb-expected-message.txt"
    expect "Ctrl+C copies the message quoting all 10 MB" "$?" 0
    echo "peak memory after closing the box: $(peak_memory)"
fi

xdotool windowactivate --sync "$window"
xdotool key --clearmodifiers alt+F4
await_program_end 60
expect "exit code after closing" "$status" 0
pid=

end_with_the_checks
