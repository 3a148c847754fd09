# Helpers for the end-to-end tests, on the project's one X session helper
# (tools/x11-session.sh: Xvfb on a display of its own choosing, with openbox). Source this file,
# set WORKDIR (take_program_and_folder does) and call start_x11_session (it ends everything it
# started on exit, and the programs started by start_program_in and start_program_window too).
# wait_until SECONDS COMMAND... waits for a condition with an upper bound.

source "$(dirname "${BASH_SOURCE[0]}")/../../tools/x11-session.sh"

# The opening of a test run as "TEST PROGRAM OUTPUT_DIR": sets $program, and $top to the output
# folder, made, which is also the session's WORKDIR.
take_program_and_folder() { # PROGRAM OUTPUT_DIR
    program=$1
    top=$2
    mkdir -p "$top"
    WORKDIR=$top
}

start_x11_session() {
    x11_session_start "$WORKDIR"
}

stop_x11_session() {
    x11_session_stop
}

# A bare X server (no window manager) that the test may freeze with SIGSTOP: $server is its
# process; on exit it is woken (SIGCONT) before the session ends, so that nothing waits on it.
start_freezable_x11_session() {
    X11_SESSION_WM=none start_x11_session || return 1
    server=${X11_SESSION_PIDS[0]}
    trap 'kill -CONT "$server" 2>/dev/null; x11_session_stop' EXIT
}

# Starts COMMAND (the program, or a launcher that ends in it) in the folder DIR on this display,
# with no session bus (an address nothing answers on, so the start does not wait for one), its
# output in DIR/stdout.log and DIR/stderr.log: sets $pid, which the session ends on exit.
start_program_in() { # DIR COMMAND...
    local dir=$1
    shift
    (cd "$dir" && QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=unix:path=/dev/null exec "$@") \
        >"$dir/stdout.log" 2>"$dir/stderr.log" &
    pid=$!
    x11_session_track "$pid"
}

# How many sockets the program $pid has open.
program_sockets() {
    local descriptor count=0
    for descriptor in /proc/"$pid"/fd/*; do
        [[ -S $descriptor ]] && count=$((count + 1))
    done
    echo "$count"
}

# The colour of one pixel of a picture, as "r,g,b".
picture_pixel() { # file x y
    convert "$1" -crop "1x1+$2+$3" +repage -depth 8 txt:- |
        sed -n '2s/^[^(]*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# How many core files the folder DIR holds (where the system writes them into the crashed
# program's working directory; else the exit status still shows the signal).
core_files() { # DIR
    find "$1" -maxdepth 1 -name 'core*' | wc -l
}

# Checks that the program ended as closing its window ends it: exit status 0 (in $status, as
# await_program_end sets it), nothing on standard error (DIR/stderr.log), no core file in DIR.
expect_clean_end() { # DESCRIPTION DIR
    expect "$1: exit status" "$status" 0
    expect "$1: nothing on standard error" "$(cat "$2/stderr.log")" ""
    expect "$1: no core file" "$(core_files "$2")" 0
}

# How many pixels differ between two pictures (tools/differing-pixels.sh).
differing_pixels() { # picture picture
    "$(dirname "${BASH_SOURCE[0]}")/../../tools/differing-pixels.sh" "$@"
}

# Succeeds when the program $pid shows its main window.
shows_window() {
    # Both conditions (--all): xdotool takes a window that meets either by default, and then a
    # window of another program on this display would count.
    xdotool search --all --onlyvisible --pid "$pid" --name '^Quindrel V1\.0$' >/dev/null 2>&1
}

# Reads one property of a window ("root": the root window) as xprop prints it, without the name.
window_property() {
    if [[ $1 == root ]]; then
        xprop -root "$2" 2>/dev/null | sed -e 's/^[^=]*= //'
    else
        xprop -id "$1" "$2" 2>/dev/null | sed -e 's/^[^=]*= //'
    fi
}

# Succeeds when window property $2 of window $1 reads $3.
window_property_is() {
    [[ "$(window_property "$1" "$2")" == "$3" ]]
}

# Checks one outcome and counts the failures in $failures: description, actual, expected.
failures=0
expect() {
    if [[ "$2" == "$3" ]]; then
        echo "ok: $1"
    else
        echo "FAILED: $1: got [$2], expected [$3]"
        failures=$((failures + 1))
    fi
}

# Ends a test that keeps screenshots in $WORKDIR: status 1 when a check failed (saying how many
# and where the screenshots are), else 0.
end_with_the_checks() {
    if ((failures > 0)); then
        echo "$failures check(s) failed; screenshots in $WORKDIR"
        exit 1
    fi
    echo "all checks passed"
    exit 0
}

# Starts the program ($1, its output in $WORKDIR/program.log) and waits for its main window:
# sets $pid and $window, or fails the test when no window appears. The window is then mapped
# by the window manager and carries its names.
start_program_window() {
    QT_QPA_PLATFORM=xcb "$1" >>"$WORKDIR/program.log" 2>&1 &
    pid=$!
    x11_session_track "$pid"
    window=$(timeout 60 xdotool search --all --sync --onlyvisible --pid "$pid" --name '^Quindrel V1\.0$' | head -1)
    [[ -n "$window" ]] || { echo "FAILED: no window"; exit 1; }
    wait_until 30 window_property_is "$window" WM_ICON_NAME '"Kalvostra--Quindrel V1.0"' ||
        echo "note: the window's taskbar name did not show within 30 s"
}

# Waits up to SECONDS for the program ($pid) to end and sets $status to its exit status, or
# to "running" when it did not end (it is then killed).
await_program_end() { # SECONDS
    status=0
    if ! wait_until "$1" x11_session_gone "$pid"; then
        kill -KILL "$pid" 2>/dev/null
        status=running
    fi
    local code=0
    wait "$pid" 2>/dev/null || code=$?
    [[ $status == running ]] || status=$code
    x11_session_untrack "$pid"
}

clipboard_is() { # text
    [[ "$(timeout 10 xclip -selection clipboard -o 2>/dev/null)" == "$1" ]]
}
# Puts "unchanged" on the clipboard and waits until it is there: xclip takes the clipboard in
# the background, after it has returned.
seed_clipboard() {
    printf 'unchanged' | xclip -selection clipboard -i >/dev/null 2>&1
    wait_until 30 clipboard_is unchanged
}

# Succeeds when the program ($pid) shows a window of its own that bypasses the window manager
# (a context menu or a hint) whose height passes the awk condition $1, e.g. "h > 40".
program_popup_shows() { # AWK_CONDITION_ON_h
    local w
    for w in $(xdotool search --onlyvisible --pid "$pid" 2>/dev/null); do
        xwininfo -id "$w" 2>/dev/null |
            awk "/Height:/ {h = \$2} /Override Redirect State: yes/ {o = 1} END {exit !(o && $1)}" &&
            return 0
    done
    return 1
}
