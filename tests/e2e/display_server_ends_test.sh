#!/usr/bin/env bash
# The X server ends under the running program (a logout, a crashed session): the program ends
# cleanly, with exit status 2 and one line on standard error that names the display, never
# by a signal and without a core file. Once with the main window alone, once with the error
# box open (a message loop of its own).
# Usage: display_server_ends_test.sh PROGRAM OUTPUT_DIR
set -uo pipefail
source "$(dirname "$0")/x11-session.sh"
take_program_and_folder "$1" "$2"
# A crash would leave a core file in the program's working directory (where the system writes
# core files there; else the exit status still shows the signal).
ulimit -c unlimited

for case in main-window error-box; do
    echo "--- the server ends with the $case showing"
    WORKDIR=$top/$case
    rm -rf "$WORKDIR"
    mkdir -p "$WORKDIR"
    start_x11_session || exit 1
    server=${X11_SESSION_PIDS[0]}
    cd "$WORKDIR" || exit 1
    start_program_window "$program"
    if [[ $case == error-box ]]; then
        xdotool windowactivate --sync "$window"
        X=$(xwininfo -id "$window" | awk '/Absolute upper-left X/{print $4}')
        Y=$(xwininfo -id "$window" | awk '/Absolute upper-left Y/{print $4}')
        xdotool type --delay 50 "1.2.3"
        xdotool mousemove $((X + 154)) $((Y + 88)) click 1 # the convert button
        box=$(timeout 60 xdotool search --sync --onlyvisible --name '^Kalvostra--Quindrel V1\.0$' | head -1)
        expect "error box open" "$([[ -n $box ]] && echo yes)" yes
    fi
    said_before=$(wc -l <"$WORKDIR/program.log")
    kill -TERM "$server"
    wait "$server"
    x11_session_untrack "$server"
    await_program_end 60
    expect "exit status ($case)" "$status" 2
    last=$(tail -n +$((said_before + 1)) "$WORKDIR/program.log")
    expect "the one line on standard error at the end ($case)" "$last" \
        "quindrel: lost the connection to the X display \"$DISPLAY\" (DISPLAY); its display server has ended, so the window is gone"
    expect "no core file ($case)" "$(core_files "$WORKDIR")" 0
    stop_x11_session
    cd "$top" || exit 1
done
exit $((failures > 0))
