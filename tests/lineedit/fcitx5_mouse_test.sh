#!/usr/bin/env bash
# fcitx5, the input method most Chinese users have, and the mouse, side by side: on an X server
# of its own with openbox, a private session bus and a headless fcitx5 with its pinyin engine
# (fcitx5-chinese-addons, through fcitx5-frontend-qt6), `nihao` is typed at the end of "12" in
# the toolkit's QLineEdit, where fcitx5 shows it as the composition "ni hao"; then the mouse
# acts in the box (a right click away from the composition and on it, a click, a middle click,
# a Shift+click) and Esc is pressed. Each case then runs the same way in our SingleLineEdit,
# which must end with the toolkit box's text, caret and selection, and never with the
# composition's raw letters unless the input method itself committed them; after a double click
# or a drag, ours is only held to that. A committed text is the input method's to choose, and
# enters a box unfiltered: fcitx5 5.0 commits nothing on a click, 5.1 commits the letters as
# shown, in both boxes. After a right click and Esc the toolkit's box holds "12", the caret
# at 2: a right click during a composition opens no menu and keeps it.
# Every program starts with a new input context, activated with fcitx5-remote once its box has
# the focus. The X server repeats no key.
#
# Usage: fcitx5_mouse_test.sh PROGRAM WORKDIR
#   PROGRAM  the two-box program (InputMethodBoxes.cpp)
#   WORKDIR  each run works in a new folder in it (run-XXXXXX), kept when the run fails and
#            removed when it passes
# Exit status: 0 every case as the toolkit's; 1 a case differs from the toolkit's, or leaves
# raw letters; 2 the session, fcitx5 or the program did not start or answer.
set -uo pipefail
test_name=fcitx5_mouse_test input_method=fcitx5
input_method_state() {
    echo "fcitx5-remote: $(timeout 10 fcitx5-remote 2>&1) $(timeout 10 fcitx5-remote -n 2>&1)"
}
source "$(dirname "$0")/input_method_session.sh" "$1" "$2"

# fcitx5 keeps its settings in the test's own folders: one group with the US keyboard and
# pinyin.
export XDG_DATA_HOME=$WORKDIR/data
mkdir -p "$XDG_CONFIG_HOME/fcitx5" "$XDG_DATA_HOME"
cat >"$XDG_CONFIG_HOME/fcitx5/profile" <<'PROFILE'
[Groups/0]
Name=Default
Default Layout=us
DefaultIM=pinyin

[Groups/0/Items/0]
Name=keyboard-us
Layout=

[Groups/0/Items/1]
Name=pinyin
Layout=

[GroupOrder]
0=Default
PROFILE

start_session_bus

# Only what pinyin and the toolkit's frontend need: no panel, no candidate window.
fcitx5 --disable=all --enable=dbus,dbusfrontend,xcb,keyboard,pinyin,pinyinhelper,punctuation,spell \
    >"$WORKDIR/fcitx5.log" 2>&1 &
x11_session_track $!
fcitx5_answers() { fcitx5-remote >/dev/null 2>&1; }
wait_until 60 fcitx5_answers || fail 2 "fcitx5 did not start (see $WORKDIR/fcitx5.log)"
# Activates the input method (pinyin) of the input context fcitx5 has in focus, and succeeds
# when it is active (2). The toolkit's frontend makes a box's input context and focuses it
# over the bus, after the box has the focus: until then there is none to activate.
fcitx5_activated() {
    fcitx5-remote -o >/dev/null 2>&1
    [[ $(fcitx5-remote 2>/dev/null) == 2 ]]
}

export QT_QPA_PLATFORM=xcb QT_IM_MODULE=fcitx
typed=nihao
start_text=12
# A double click on "12".
word_at=6

# The whole of what was typed is composed (fcitx5 shows "nihao" as "ni hao"), not its start.
composing() { read_state "$1" && [[ ${PREEDIT// /} == "$typed" ]]; }
settled() { read_state "$1" && [[ -z $PREEDIT ]] && ask "menu $1" && [[ $ANSWER == 0 ]]; }
# TEXT|CARET|SELECTED of BOX, once it no longer composes and no menu is open.
final_state() { # BOX
    wait_until 30 settled "$1" || return 1
    ask "caret $1"
    FINAL="$TEXT|$ANSWER|$SELECTED"
}

# Composes in BOX, the mouse acts, Esc; sets FINAL and ends the program.
run_case() { # CASE BOX
    CASE=$1 BOX=$2 STEP="starting the program"
    start_in_box "$1" "$2" "$start_text"
    STEP="activating pinyin"
    wait_until 60 fcitx5_activated || fail 2 "$1: fcitx5 did not activate pinyin (is fcitx5-chinese-addons installed?)"
    STEP="typing $typed"
    xdotool type "$typed"
    wait_until 60 composing "$2" ||
        fail 1 "$1: typing $typed in the $2 box composed '$PREEDIT' (text '$TEXT')"
    STEP="the mouse's $1, then Esc"
    act "$1" "${place[@]}" "$word_at"
    xdotool key Escape
    STEP="waiting for the box to settle"
    final_state "$2" || { FINAL="composing '$PREEDIT' or a menu open: text '$TEXT'"; }
    end_program
}

failures=0
differ() { # MESSAGE
    echo "FAIL $CASE: $1" >&2
    report
    failures=$((failures + 1))
}
# Whether the box's text holds letters that the input method did not commit itself: the
# composition's raw letters left by the box.
raw_letters() {
    [[ ${FINAL%%|*} == *[a-z\ ]* ]] &&
        ! grep -qE "^[0-9]+ ms ours input method preedit '[^']*' commit '[^']*[a-z]" \
            "$WORKDIR/$CASE-ours.log"
}
# A double click and a drag end in the toolkit's box as the input method's replies and the
# mouse's events happen to meet (under load its text is selected, or it is left empty at Esc):
# there ours is only held to leave no raw letters.
for case in right-click right-click-on-composition click double-click drag middle-click shift-click; do
    if [[ $case == double-click || $case == drag ]]; then
        run_case "$case" ours
        if raw_letters; then
            differ "ours kept raw letters: '$FINAL' (text|caret|selected)"
        else
            echo "ok   $case: '$FINAL' (text|caret|selected), no raw letters of the box's own"
        fi
        continue
    fi
    run_case "$case" toolkit
    expected=$FINAL
    if [[ $case == right-click* && $expected != "12|2|" ]]; then
        differ "the toolkit's box ended as '$expected', not '12|2|' (text|caret|selected)"
        continue
    fi
    run_case "$case" ours
    # Shift pressed and released with no key between is fcitx5's switch to Latin letters,
    # which commits the letters typed: the key's doing, the same in both boxes.
    if [[ $case != shift-click ]] && raw_letters; then
        differ "ours kept raw letters: '$FINAL', the toolkit's '$expected' (text|caret|selected)"
    elif [[ $FINAL != "$expected" ]]; then
        differ "ours '$FINAL', the toolkit's '$expected' (text|caret|selected)"
    else
        echo "ok   $case: '$FINAL' (text|caret|selected), as the toolkit's"
    fi
done
end_of_cases "every mouse case with fcitx5 ends as the toolkit's box"
