#!/usr/bin/env bash
# The display goes away while the program starts, in two ways: the X server ends (killed; no
# window manager, so nothing else holds the server up), or the server closes the program's
# connection and runs on (what xkill asks of it; the request comes from a client connected
# before the program, CLOSE_X_CLIENT). Each way at fifty moments spread over the time the
# program takes here from its start to its window (measured first, on a server that stays), the
# span in which it opens the display, builds its window and starts its loop. The program reaches
# the server by each form of display name in turn: the local ":N" and "unix/:N", and, when the
# server ends, TCP "localhost:N".
# At every moment the program ends within its bound (60 s), never by a signal and never with a
# core file. Once the toolkit has its connection, every end is status 2 and the program's one
# line of a lost display; before any connection, status 1 and its one line that no display
# answers (or, where the server runs on, that the window system could not open it though the
# server answers). In between, while the toolkit is still setting up its connection (inside its
# connection's constructor), the toolkit's own end counts as an end and is counted apart: its
# crash there (the sanitizers' report of it, status 1), or its own handler ending the program
# through the X library's line and status 1. The manual page says so; the program does not
# guess at it.
# Usage: display_dies_during_start_test.sh PROGRAM CLOSE_X_CLIENT OUTPUT_DIR
set -uo pipefail
program=$1
close_x_client=$2
top=$3
here=$(dirname "$0")
mkdir -p "$top"
WORKDIR=$top
source "$here/x11-session.sh"
ulimit -c unlimited

# The cause as the program observed it: the server ended, or it closed the connection and runs on.
lost_line() {
    if [[ $way == "server killed" ]]; then
        echo "quindrel: lost the connection to the X display \"$display\" (DISPLAY); its display server has ended, so the window is gone"
    else
        echo "quindrel: lost the connection to the X display \"$display\" (DISPLAY); the display server closed the connection, so the window is gone"
    fi
}
# The display name forms, for each way.
server_killed_names=(":%s" "unix/:%s" "localhost:%s")
connection_closed_names=(":%s" "unix/:%s")
# Starts the program on the display named by NAME_FORM (printf, given the display's number).
start_program() { # NAME_FORM
    display=$(printf "$1" "${DISPLAY#:}")
    start_program_in "$WORKDIR" env DISPLAY="$display" "$program"
}

# How long the start takes here, in milliseconds (slower under the sanitizers).
WORKDIR=$top/measured
mkdir -p "$WORKDIR"
X11_SESSION_TCP=yes X11_SESSION_WM=none start_x11_session || exit 1
began=${EPOCHREALTIME/./}
start_program ":%s"
wait_until 60 shows_window || { echo "FAILED: no window on a server that stays"; exit 1; }
span=$(((${EPOCHREALTIME/./} - began) / 1000))
stop_x11_session
echo "the window showed after $span ms"

# The server ends.
end_server() {
    kill -KILL "$server"
    wait "$server" 2>/dev/null
    x11_session_untrack "$server"
}
# The server closes the program's connection, once the program has one.
closer_says() { grep -qx "$1" "$WORKDIR/closer.log"; }
ready_to_close() {
    mkfifo "$WORKDIR/close-now"
    "$close_x_client" <"$WORKDIR/close-now" >"$WORKDIR/closer.log" &
    closer=$!
    x11_session_track "$closer"
    exec {trigger}>"$WORKDIR/close-now"
    wait_until 60 closer_says ready || { echo "FAILED: close_x_client did not connect"; exit 1; }
}
close_connection() {
    echo close >&"$trigger"
    exec {trigger}>&-
    wait_until 60 closer_says closed
    expect "connection closed after $ms ms on $display" "$?" 0
    wait "$closer" 2>/dev/null
    x11_session_untrack "$closer"
}

# The toolkit's own end while it sets up its connection: the sanitizers' report of a crash whose
# stack runs through the constructor of the toolkit's X11 connection, or the X library's line,
# written by the toolkit's own I/O error handler (which the program replaces once the toolkit
# has its connection), and nothing of the program's.
toolkits_own_end_in_its_connection_set_up() {
    local said
    said=$(cat)
    if grep -q '^==[0-9]*==ERROR: AddressSanitizer: SEGV' <<<"$said"; then
        grep -q ' in QXcbConnection::QXcbConnection(' <<<"$said"
    else
        # The X library's default handler says either of two things, by the error it saw.
        ! grep -q '^quindrel: ' <<<"$said" &&
            grep -Eq '^(X connection to .* broken|XIO: +fatal IO error)' <<<"$said"
    fi
}

moments=50
for way in "server killed" "connection closed"; do
    lost=0
    toolkits=0
    if [[ $way == "server killed" ]]; then
        names=("${server_killed_names[@]}")
    else
        names=("${connection_closed_names[@]}")
    fi
    for ((i = 1; i <= moments; i++)); do
        ms=$((span * i / moments))
        name=${names[i % ${#names[@]}]}
        WORKDIR=$top/${way// /-}-after-$ms-ms
        rm -rf "$WORKDIR"
        mkdir -p "$WORKDIR"
        X11_SESSION_TCP=yes X11_SESSION_WM=none start_x11_session || exit 1
        server=${X11_SESSION_PIDS[0]}
        [[ $way == "connection closed" ]] && ready_to_close
        start_program "$name"
        # The moment is what this case is about: it is not a wait for anything.
        sleep "$(printf %d.%03d $((ms / 1000)) $((ms % 1000)))"
        if [[ $way == "server killed" ]]; then
            end_server
        else
            close_connection
        fi
        await_program_end 60
        said=$(cat "$WORKDIR/stderr.log")
        if [[ $status == 2 ]]; then
            lost=$((lost + 1))
            expect "$way after $ms ms on $display: the one line of a lost display" "$said" "$(lost_line)"
        elif [[ $status == 1 && ($said == "quindrel: cannot open its window: no display server answers"* ||
            $said == "quindrel: cannot open its window: the window system could not open the X display"*) ]]; then
            expect "$way after $ms ms on $display: the one line of no display" "$(wc -l <<<"$said")" 1
        elif [[ $status == 1 ]] && toolkits_own_end_in_its_connection_set_up <<<"$said"; then
            toolkits=$((toolkits + 1))
            echo "note: $way after $ms ms on $display: the toolkit's own end while it set up its connection"
        else
            expect "$way after $ms ms on $display: status 2 with the line, or 1 (stderr: $(head -c 300 <<<"$said"))" "$status" "1 or 2"
        fi
        expect "$way after $ms ms on $display: no core file" "$(core_files "$WORKDIR")" 0
        stop_x11_session
    done
    echo "$way: the display was lost during the start in $lost of $moments tries; the toolkit ended by itself while it set up its connection in $toolkits"
done
exit $((failures > 0))
