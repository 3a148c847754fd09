# The session and the program that the input method mouse tests (input_method_mouse_test.sh with
# ibus, fcitx5_mouse_test.sh with fcitx5) share: an X server of its own with openbox and no key
# repeat, a private session bus, the test's own home and settings folders, and the two-box
# program (InputMethodBoxes.cpp) asked questions on its standard input.
#
# A test sets test_name (its messages begin with it) and input_method (its log is
# WORKDIR/$input_method.log), defines input_method_state (one line of what the input method
# says, for the report of a failure), and then sources this file with its PROGRAM and WORKDIR
# as the arguments: each run works in a new folder in WORKDIR (run-XXXXXX), kept when the run
# fails and removed when it passes (end_of_cases, at the test's end). The test then adds
# the input method's own settings, calls start_session_bus and starts its input method.

export LC_ALL=C.UTF-8
# A write to a program that has gone fails as a command does, instead of ending the script.
trap '' PIPE
program=$1
mkdir -p "$2" || exit 2
WORKDIR=$(mktemp -d "$2/run-XXXXXX") || exit 2
source "$(dirname "${BASH_SOURCE[0]}")/../../tools/x11-session.sh"
X11_SESSION_AUTOREPEAT=no x11_session_start "$WORKDIR" || exit 2
passed=no
end_run() {
    x11_session_stop
    if [[ $passed == yes ]]; then
        rm -rf "$WORKDIR"
    else
        echo "$test_name: the run's files are kept in $WORKDIR" >&2
    fi
}
trap end_run EXIT

# Where the run is, for the report of a failure.
CASE=none BOX=none STEP="starting the session"
app_log=/dev/null

# What a failure leaves to look at, on standard error: the step, both boxes, what the input
# method says, the events the program's boxes got, the ends of the logs.
report() {
    local box line
    {
        echo "--- case $CASE, $BOX box, at: $STEP"
        if [[ -n ${APP_PID:-} && -n ${APP[1]:-} ]]; then
            for box in toolkit ours; do
                if echo "state $box" >&"${APP[1]}" 2>/dev/null &&
                    IFS= read -r -t 10 line <&"${APP[0]}"; then
                    echo "$box box (exposed|focus|text|preedit|selected): $line"
                else
                    echo "$box box: the program did not answer"
                fi
            done
        fi
        input_method_state
        echo "--- events the boxes got ($app_log):"
        tail -n 80 "$app_log" 2>/dev/null
        echo "--- $input_method.log:"
        tail -n 20 "$WORKDIR/$input_method.log" 2>/dev/null
        echo "--- dbus.log:"
        tail -n 10 "$WORKDIR/dbus.log" 2>/dev/null
        echo "--- end of the report"
    } >&2
}

fail() { # STATUS MESSAGE
    echo "$test_name: $2" >&2
    report
    exit "$1"
}

# The input method keeps its settings in the test's own folders.
export HOME=$WORKDIR/home XDG_CONFIG_HOME=$WORKDIR/config XDG_CACHE_HOME=$WORKDIR/cache
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME"

# A private session bus, started once the test has set the input method's environment (which
# the bus passes on to what it starts).
start_session_bus() {
    dbus-daemon --session --nofork --print-address=3 3>"$WORKDIR/bus-address" \
        >"$WORKDIR/dbus.log" 2>&1 &
    x11_session_track $!
    wait_until 30 grep -q 'guid=' "$WORKDIR/bus-address" ||
        fail 2 "the session bus did not start (see $WORKDIR/dbus.log)"
    DBUS_SESSION_BUS_ADDRESS=$(head -n 1 "$WORKDIR/bus-address")
    export DBUS_SESSION_BUS_ADDRESS
}

# Program: one at a time, questions on its standard input, answers on its standard output.
start_program() { # LOG [ARGUMENT...]
    app_log=$1
    shift
    coproc APP { exec "$program" "$@" 2>>"$app_log"; }
    app_pid=$APP_PID
    x11_session_track "$app_pid"
}
ask() { # COMMAND -> ANSWER
    echo "$1" >&"${APP[1]}" || fail 2 "the program has gone (asked: $1)"
    IFS= read -r -t 60 ANSWER <&"${APP[0]}" || fail 2 "the program did not answer: $1"
    [[ $ANSWER != error* ]] || fail 2 "the program refused $1: $ANSWER"
}
end_program() {
    local in=${APP[1]}
    exec {in}>&-
    wait_until 60 x11_session_gone "$app_pid" || fail 2 "the program did not end at the end of its input"
    wait "$app_pid"
    local status=$?
    x11_session_untrack "$app_pid"
    ((status == 0)) || fail 2 "the program ended with status $status"
}

# The state of BOX, in EXPOSED FOCUS TEXT PREEDIT SELECTED.
read_state() { # BOX
    ask "state $1"
    IFS='|' read -r EXPOSED FOCUS TEXT PREEDIT SELECTED <<<"$ANSWER"
}
exposed() { read_state "$1" && [[ $EXPOSED == 1 ]]; }
focused() { read_state "$1" && [[ $FOCUS == 1 ]]; }

# Starts the program for CASE in BOX (its log WORKDIR/CASE-BOX.log, the ARGUMENTS passed on),
# waits for its window and clicks at the end of BOX until it has the focus; sets place to the
# box's X Y W H on the screen.
start_in_box() { # CASE BOX [ARGUMENT...]
    local name=$1 box=$2
    shift 2
    start_program "$WORKDIR/$name-$box.log" "$@"
    STEP="waiting for the window"
    wait_until 60 exposed "$box" || fail 2 "$name: the window did not show"
    ask "where $box"
    read -r -a place <<<"$ANSWER"
    STEP="clicking at the end of the box"
    xdotool mousemove $((place[0] + place[2] - 5)) $((place[1] + place[3] / 2)) click 1
    wait_until 60 focused "$box" || fail 2 "$name: the $box box did not take the focus"
}

# The mouse in the box at X, Y (its top left corner), W, H, away from the composition at the
# end but for the right click on it; a double click WORD pixels from the box's left edge, on
# the first word of the box's text.
act() { # CASE X Y W H WORD
    local left=$(($2 + 4)) word=$(($2 + $6)) middle=$(($3 + $5 / 2)) far=$(($2 + 30))
    local on=$(($2 + 25))
    case $1 in
    right-click) xdotool mousemove "$left" "$middle" click 3 ;;
    right-click-on-composition) xdotool mousemove "$on" "$middle" click 3 ;;
    click) xdotool mousemove "$left" "$middle" click 1 ;;
    double-click) xdotool mousemove "$word" "$middle" click --repeat 2 1 ;;
    drag) xdotool mousemove "$left" "$middle" mousedown 1 mousemove "$far" "$middle" mouseup 1 ;;
    middle-click) xdotool mousemove "$left" "$middle" click 2 ;;
    shift-click) xdotool mousemove "$left" "$middle" keydown shift click 1 keyup shift ;;
    esac
}

# Ends the test after its cases: status 1 when $failures of them differ from the toolkit's box,
# else status 0 with MESSAGE, and the run's folder is removed.
end_of_cases() { # MESSAGE
    CASE=none BOX=none STEP="the end"
    if ((failures > 0)); then
        echo "$test_name: $failures of the mouse cases differ from the toolkit's box" >&2
        exit 1
    fi
    passed=yes
    echo "$1"
}
