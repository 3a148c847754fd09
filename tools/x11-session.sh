# The private X session of every test and script that needs one: an Xvfb server on a display
# number drawn at random, with the openbox window manager. Source this file from bash, then:
#
#   x11_session_start DIR   Starts the server and the window manager and returns once both are
#                           ready; exports DISPLAY. Logs go to DIR (xvfb.log, openbox.log).
#                           Returns non-zero with a one-line reason on stderr when either fails.
#                           Screen: $X11_SESSION_SCREEN (default 1024x768x24), 96 dpi.
#                           Exports XDG_RUNTIME_DIR (DIR/runtime) when it is not set.
#                           Set X11_SESSION_WM=none for a bare server without window manager,
#                           X11_SESSION_TCP=yes for a server that also listens on TCP
#                           (localhost:N). Keys never repeat: a key xdotool holds down while
#                           the machine is busy gives one press, however late its release
#                           comes; X11_SESSION_AUTOREPEAT=yes for a server that repeats them.
#   x11_session_track PID   Ends PID as well when the session ends (e.g. the program under test).
#   x11_session_untrack PID Forgets PID again, once the caller has reaped it itself (wait).
#   x11_session_stop        Ends everything started or tracked, newest first, by process id.
#   wait_until SECONDS COMMAND [ARGS...]
#                           Runs COMMAND every 50 ms until it succeeds; fails after SECONDS
#                           with a line on stderr naming the condition.
#
# x11_session_start installs an EXIT trap (and turns SIGTERM, SIGINT and SIGHUP into an exit)
# that calls x11_session_stop; a script that sets its own EXIT trap calls x11_session_stop in it.
#
# Readiness is established without races and without retries:
# - Xvfb runs with -noreset: it never resets when its last client disconnects, so no client is
#   ever refused during a reset.
# - Xvfb writes the display number it chose to -displayfd only once it accepts connections;
#   reading that line from a pipe is the readiness signal (no probing client).
# - The window manager is ready once it has announced itself on the root window
#   (_NET_SUPPORTING_WM_CHECK), which openbox does after taking over window management.

X11_SESSION_PIDS=()

source "$(dirname "${BASH_SOURCE[0]}")/wait-until.sh"

# A process that has ended and been reaped (bash reaps its children as they end) frees its
# number, and on a busy machine a new process may get it at once: each tracked process is known
# by its number and its start time, so that a later process with its number is neither taken
# for it nor signalled.
declare -gA X11_SESSION_STARTED=()
# Sets x11_session_state and x11_session_started to the state and start time of process PID
# (fields 3 and 22 of /proc/PID/stat, after the command name, which may hold anything); fails
# when there is no such process.
x11_session_read_stat() { # PID
    local stat fields
    read -r stat 2>/dev/null <"/proc/$1/stat" || return 1
    read -ra fields <<<"${stat##*) }"
    x11_session_state=${fields[0]}
    x11_session_started=${fields[19]}
}

x11_session_track() { # PID
    local x11_session_state x11_session_started
    X11_SESSION_PIDS+=("$1")
    X11_SESSION_STARTED[$1]=
    if x11_session_read_stat "$1"; then
        X11_SESSION_STARTED[$1]=$x11_session_started
    fi
}

x11_session_untrack() { # PID
    local kept=() p
    for p in "${X11_SESSION_PIDS[@]}"; do
        [[ $p == "$1" ]] || kept+=("$p")
    done
    X11_SESSION_PIDS=("${kept[@]}")
}

# Ends one process started by this shell: SIGTERM, then SIGKILL if it is still there after
# 10 seconds; reaps it.
x11_session_end_process() { # PID
    if x11_session_gone "$1"; then
        wait "$1" 2>/dev/null
        return 0
    fi
    kill -TERM "$1" 2>/dev/null || { wait "$1" 2>/dev/null; return 0; }
    wait_until 10 x11_session_gone "$1" || kill -KILL "$1" 2>/dev/null
    wait "$1" 2>/dev/null
    return 0
}

# Succeeds when process PID has ended: no such process, a zombie, or (for a tracked one) another
# process that got its number since.
x11_session_gone() { # PID
    local x11_session_state x11_session_started
    x11_session_read_stat "$1" || return 0
    if [[ -v X11_SESSION_STARTED[$1] && $x11_session_started != "${X11_SESSION_STARTED[$1]}" ]]; then
        return 0
    fi
    [[ $x11_session_state == Z ]]
}

x11_session_stop() {
    local i
    for ((i = ${#X11_SESSION_PIDS[@]} - 1; i >= 0; i--)); do
        x11_session_end_process "${X11_SESSION_PIDS[i]}"
    done
    X11_SESSION_PIDS=()
    if [[ -n ${X11_SESSION_FIFO:-} ]]; then
        rm -f "$X11_SESSION_FIFO"
    fi
}

x11_session_wm_ready() {
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

x11_session_start() { # DIR
    local dir=$1 display="" wm_pid
    mkdir -p "$dir"
    trap x11_session_stop EXIT
    trap 'exit 143' TERM
    trap 'exit 130' INT
    trap 'exit 129' HUP

    X11_SESSION_FIFO=$dir/displayfd
    local listen=(-nolisten tcp)
    [[ ${X11_SESSION_TCP:-no} == yes ]] && listen=(-listen tcp)
    local repeat=()
    [[ ${X11_SESSION_AUTOREPEAT:-no} == no ]] && repeat=(-r)
    # A display number drawn at random, not the lowest free one: a test that kills its server
    # (or has it end) may still have a program about to connect to its number, and that program
    # must not find another test's new server there. A number another server holds (its lock
    # file, or a server started at the same moment) makes Xvfb end at once: another is drawn.
    local tries number
    for ((tries = 1; tries <= 20; tries++)); do
        number=$((100 + (RANDOM * 32768 + RANDOM) % 30000))
        [[ -e /tmp/.X$number-lock ]] && continue
        rm -f "$X11_SESSION_FIFO"
        mkfifo "$X11_SESSION_FIFO" || { echo "x11-session: cannot make $X11_SESSION_FIFO" >&2; return 1; }
        Xvfb ":$number" -displayfd 3 -noreset -screen 0 "${X11_SESSION_SCREEN:-1024x768x24}" \
            -dpi 96 "${listen[@]}" "${repeat[@]}" 3>"$X11_SESSION_FIFO" >"$dir/xvfb.log" 2>&1 &
        local server=$!
        x11_session_track "$server"
        # One line when the server is ready; end of file when it ended before that.
        display=""
        read -r -t 120 display <"$X11_SESSION_FIFO" || true
        rm -f "$X11_SESSION_FIFO"
        [[ $display =~ ^[0-9]+$ ]] && break
        # A server that did not come up is not the session's: the session's first process is
        # the server that answers.
        x11_session_end_process "$server"
        x11_session_untrack "$server"
    done
    if [[ ! $display =~ ^[0-9]+$ ]]; then
        echo "x11-session: Xvfb did not start (see $dir/xvfb.log):" >&2
        tail -n 5 "$dir/xvfb.log" >&2
        return 1
    fi
    export DISPLAY=:$display
    # Programs of the session keep their runtime files in it, when the caller has no place.
    if [[ -z ${XDG_RUNTIME_DIR:-} ]]; then
        export XDG_RUNTIME_DIR=$dir/runtime
        mkdir -p -m 700 "$XDG_RUNTIME_DIR"
    fi

    [[ ${X11_SESSION_WM:-openbox} == none ]] && return 0
    mkdir -p "$dir/home"
    HOME=$dir/home XDG_CONFIG_HOME=$dir/home/.config openbox --sm-disable >"$dir/openbox.log" 2>&1 &
    wm_pid=$!
    x11_session_track "$wm_pid"
    local deadline=$((SECONDS + 120))
    until x11_session_wm_ready; do
        if x11_session_gone "$wm_pid"; then
            echo "x11-session: openbox ended at start on $DISPLAY (see $dir/openbox.log):" >&2
            tail -n 5 "$dir/openbox.log" >&2
            return 1
        fi
        if ((SECONDS >= deadline)); then
            echo "x11-session: openbox did not announce itself on $DISPLAY within 120 s" >&2
            return 1
        fi
        sleep 0.05
    done
}
