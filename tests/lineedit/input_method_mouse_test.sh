#!/usr/bin/env bash
# A real input method and the mouse, side by side: on an X server of its own with openbox, a
# private session bus and a headless ibus with its pinyin engine, `nihao` is typed at the end of
# "11 222" in the toolkit's QLineEdit and composed there as 你好; then the mouse acts in the box
# (a click, a double click, a drag, a middle click, a Shift+click, away from the composition).
# Each case then runs the same way in our SingleLineEdit, and our box must end with the toolkit
# box's text and selection. What becomes of the composition is the input method's to say: the
# engine tells it whether a composition that ends before it is chosen is kept or dropped
# (ibus's preedit modes), and Qt 6.8's ibus module follows it where Qt 6.4's always kept it
# (libpinyin says drop: Qt 6.4 keeps 你好, Qt 6.8 and later drop it, as GTK's ibus module
# does). The toolkit's box, and so ours, must keep every character that was there and the
# pasted primary selection "77" after a middle click, hold the composition whole or not at all
# (never a part of it, never the letters typed), and select text after a double click, a drag
# and a Shift+click; which of the two the input method chose is recorded, not required.
# Every program starts with a new instance of the engine: ibus hands one engine from program to
# program, and a mode one left (Shift switches libpinyin between Chinese and Latin letters)
# would carry over to the next. The X server repeats no key: a key xdotool holds down while the
# machine is busy (its release late) is one key, not `nnnihao`.
#
# Usage: input_method_mouse_test.sh PROGRAM WORKDIR
#   PROGRAM  the two-box program (InputMethodBoxes.cpp)
#   WORKDIR  each run works in a new folder in it (run-XXXXXX), kept when the run fails and
#            removed when it passes
# Exit status: 0 every case as the toolkit's; 1 a box lost characters, held a part of the
# composition, or ours differs from the toolkit's; 2 the session, ibus or the program did not
# start or answer.
# A failed case prints its name, the step it failed at, what both boxes held, the events the
# boxes got and the ends of the session's logs.
set -uo pipefail
test_name=input_method_mouse_test input_method=ibus
input_method_state() { echo "ibus engine: $(timeout 10 ibus engine 2>&1)"; }
source "$(dirname "$0")/input_method_session.sh" "$1" "$2"

# ibus and its engine keep their address files in the test's own folders (the session's), and
# their settings in memory.
export GSETTINGS_BACKEND=memory
unset IBUS_ADDRESS

start_session_bus

# Its bus on a short abstract name: by default it is named after XDG_CACHE_HOME, and in a
# build folder deep enough the name passes the D-Bus library's 99 bytes, so that the toolkit's
# ibus module cannot connect and the keys reach the boxes as they are.
ibus-daemon --panel=disable --emoji-extension=disable --config=/usr/libexec/ibus-memconf \
    --address=unix:tmpdir=/tmp >"$WORKDIR/ibus.log" 2>&1 &
ibus_pid=$!
x11_session_track "$ibus_pid"
ibus_answers() { ibus address 2>/dev/null | grep -q '^unix:'; }
wait_until 60 ibus_answers || fail 2 "ibus-daemon did not start (see $WORKDIR/ibus.log)"
# Chooses ENGINE. Choosing an engine while no program has a box in focus may answer a failure,
# yet it is chosen: what counts is the engine ibus names afterwards.
engine_is() { [[ $(ibus engine 2>/dev/null) == "$1" ]]; }
choose_engine() { # ENGINE
    ibus engine "$1" >>"$WORKDIR/ibus.log" 2>&1
    wait_until 60 engine_is "$1" || fail 2 "ibus did not take the $1 engine (is it installed?)"
}
# A new instance of libpinyin, in its first mode (Chinese): ibus makes one when another engine
# was chosen in between (the plain US keyboard of ibus itself).
new_pinyin_engine() {
    choose_engine xkb:us::eng
    choose_engine libpinyin
}

export QT_QPA_PLATFORM=xcb QT_IM_MODULE=ibus
typed=nihao
composed=你好
start_text="11 222"
pasted=77
# A double click on "11".
word_at=10

composing() { read_state "$1" && [[ $PREEDIT == "$composed" ]]; }
# Removes each character of $2 once from the text in $1 (a variable's name); fails when one is
# not there.
take_characters() { # VARIABLE CHARACTERS
    local -n from=$1
    local wanted=$2 i c before
    for ((i = 0; i < ${#wanted}; i++)); do
        c=${wanted:i:1}
        before=${#from}
        from=${from/"$c"/}
        ((${#from} < before)) || return 1
    done
}
# The composition has ended and the mouse has acted in BOX: every character of WANTED is in its
# text, as many times as in WANTED, and the composed text either whole beside them or not at
# all, nothing else; with SELECTS=yes some text is selected as well. Sets KEPT to yes or no
# (the composed text is there or not).
ended_whole_or_none() { # BOX WANTED SELECTS
    read_state "$1" && [[ -z $PREEDIT ]] || return 1
    [[ $3 == no || -n $SELECTED ]] || return 1
    local rest=$TEXT
    take_characters rest "$2" || return 1
    if [[ -z $rest ]]; then
        KEPT=no
    elif take_characters rest "$composed" && [[ -z $rest ]]; then
        KEPT=yes
    else
        return 1
    fi
}
ends_as() { # BOX TEXT SELECTED
    read_state "$1" && [[ -z $PREEDIT && $TEXT == "$2" && $SELECTED == "$3" ]]
}

# Composes in BOX, then the mouse acts; leaves the program running.
compose_then() { # CASE BOX
    CASE=$1 BOX=$2 STEP="starting the program"
    new_pinyin_engine
    start_in_box "$1" "$2"
    STEP="typing $typed"
    xdotool type "$typed"
    wait_until 60 composing "$2" ||
        fail 1 "$1: typing $typed in the $2 box composed '$PREEDIT' (text '$TEXT'), not $composed"
    STEP="the mouse's $1"
    act "$1" "${place[@]}" "$word_at"
    STEP="waiting for the box's text after the $1"
}

failures=0
for case in click double-click drag middle-click shift-click; do
    wanted=$start_text
    [[ $case == middle-click ]] && wanted+=$pasted
    selects=no
    [[ $case == double-click || $case == drag || $case == shift-click ]] && selects=yes

    compose_then "$case" toolkit
    if ! wait_until 30 ended_whole_or_none toolkit "$wanted" "$selects"; then
        echo "FAIL $case: the toolkit's box ended with '$TEXT' selected '$SELECTED'" \
            "(composing '$PREEDIT'): not all of '$wanted' with $composed whole or not at all" >&2
        report
        failures=$((failures + 1))
        end_program
        continue
    fi
    if [[ $KEPT == yes ]]; then
        echo "note $case: the input method kept $composed in the toolkit's box"
    else
        echo "note $case: the input method dropped $composed in the toolkit's box"
    fi
    expected=$TEXT
    expected_selected=$SELECTED
    end_program

    compose_then "$case" ours
    if wait_until 30 ends_as ours "$expected" "$expected_selected"; then
        echo "ok   $case: '$TEXT' selected '$SELECTED', as the toolkit's"
    else
        echo "FAIL $case: ours '$TEXT' selected '$SELECTED' (composing '$PREEDIT')," \
            "the toolkit's '$expected' selected '$expected_selected'" >&2
        report
        failures=$((failures + 1))
    fi
    end_program
done
end_of_cases "every mouse case ends in ours as in the toolkit's box"
