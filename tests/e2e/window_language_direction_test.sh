#!/usr/bin/env bash
# The window looks the same, pixel for pixel, whatever the desktop's language: under Hebrew and
# Persian (written right to left, whose toolkit translations would turn the layout right to
# left) as under C. The toolkit's translations still give the edit menu its words.
# Usage: window_language_direction_test.sh PICTURE_PROGRAM LOCALE_DIR OUTPUT_DIR
set -uo pipefail
program=$1
locales=$2
top=$3
rm -rf "$top"
mkdir -p "$top"
# The end-to-end tests' expect; no X server is started (the pictures are taken offscreen).
source "$(dirname "$0")/x11-session.sh"
# Where the program's own words are, and nothing of the desktop's settings.
picture() { # NAME ENVIRONMENT...
    local name=$1
    shift
    env -u LANGUAGE -u LC_ALL -u LC_MESSAGES QT_QPA_PLATFORM=offscreen LOCPATH="$locales" "$@" \
        "$program" "$top/$name.png" >"$top/$name.out" 2>"$top/$name.err"
}
picture c LANG=C || { echo "FAILED: no window under C"; cat "$top/c.err"; exit 1; }
expect "C: layout direction" "$(sed -n 1p "$top/c.out")" "left to right"
expect "C: the edit menu's words" "$(sed -n 2p "$top/c.out")" "&Undo"
# name | environment
cases=(
    "hebrew|LANG=he_IL.UTF-8 LANGUAGE=he"
    "persian|LANG=fa_IR.UTF-8"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name environment <<<"$entry"
    # shellcheck disable=SC2086 # the environment is a list of words
    picture "$name" $environment
    expect "$name: the window starts" "$?" 0
    expect "$name: layout direction" "$(sed -n 1p "$top/$name.out")" "left to right"
    expect "$name: the window is the window under C" \
        "$(cmp -s "$top/c.png" "$top/$name.png" && echo same)" same
    undo=$(sed -n 2p "$top/$name.out")
    expect "$name: the edit menu's words are translated" "$([[ -n $undo && $undo != "&Undo" ]] && echo yes)" yes
done
exit $((failures > 0))
