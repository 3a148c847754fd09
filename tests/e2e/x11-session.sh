# Helpers for the end-to-end tests: a private X server (Xvfb) on a free display with the
# openbox window manager. Source this file; call start_x11_session, and stop_x11_session on exit.

start_x11_session() {
    # Xvfb picks a free display number itself and writes it to the descriptor it is given, so
    # sessions started side by side never race for the same display.
    rm -f "$WORKDIR/display"
    Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp \
        3>"$WORKDIR/display" >"$WORKDIR/xvfb.log" 2>&1 &
    XVFB_PID=$!
    for _ in $(seq 100); do
        [[ -s $WORKDIR/display ]] && break
        sleep 0.1
    done
    [[ -s $WORKDIR/display ]] || { echo "Xvfb did not start"; return 1; }
    export DISPLAY=":$(cat "$WORKDIR/display")"
    for _ in $(seq 100); do
        xdpyinfo >/dev/null 2>&1 && break
        sleep 0.1
    done
    xdpyinfo >/dev/null 2>&1 || { echo "Xvfb did not start on $DISPLAY"; return 1; }
    HOME="$WORKDIR" openbox --sm-disable >"$WORKDIR/openbox.log" 2>&1 &
    WM_PID=$!
    for _ in $(seq 100); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "openbox did not start"; return 1; }
}

stop_x11_session() {
    [[ -n "${WM_PID:-}" ]] && kill "$WM_PID" 2>/dev/null
    [[ -n "${XVFB_PID:-}" ]] && kill "$XVFB_PID" 2>/dev/null
    wait 2>/dev/null || true
}

# Reads one property of a window as xprop prints it, without the name.
window_property() {
    xprop -id "$1" "$2" | sed -e 's/^[^=]*= //'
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

# Starts the program ($1, its output in $WORKDIR/program.log) and waits for its main window:
# sets $pid and $window, or fails the test when no window appears.
start_program_window() {
    QT_QPA_PLATFORM=xcb "$1" >"$WORKDIR/program.log" 2>&1 &
    pid=$!
    window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Quindrel V1\.0$' | head -1)
    [[ -n "$window" ]] || { echo "FAILED: no window"; exit 1; }
}
