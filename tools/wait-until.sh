# wait_until SECONDS COMMAND [ARGS...]: runs COMMAND every 50 ms until it succeeds; fails after
# SECONDS with a line on stderr naming the condition. Source this file from bash.
wait_until() { # SECONDS COMMAND [ARGS...]
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        if ((SECONDS >= deadline)); then
            echo "wait_until: still not true after the bound: $*" >&2
            return 1
        fi
        sleep 0.05
    done
}
