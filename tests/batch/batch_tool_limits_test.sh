#!/usr/bin/env bash
# Runs quindrel-convert under the limits and at the entry a hostile or unlucky caller gives it:
# each end is a status of its own with one line on standard error, never a death by signal.
#   batch_tool_limits_test.sh PATH-TO-quindrel-convert [address-space]
# With "address-space", the tool is also run under address-space limits (ulimit -v), which the
# sanitizers' shadow memory does not allow.
set -uo pipefail
tool=$1
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}
# check NAME STATUS EXPECTED-STATUS STDERR-FILE PATTERN: the status, and standard error one line
# that matches the pattern (a bash pattern).
check() {
    local name=$1 status=$2 expected=$3 err=$4 pattern=$5
    if [[ $status != "$expected" || $(wc -l <"$err") != 1 || $(cat "$err") != $pattern ]]; then
        fail "$name: exit $status, stderr [$(cat -A "$err")]"
    fi
}
write_error="quindrel-convert: cannot write standard output: "
read_error="quindrel-convert: cannot read standard input: "

# A file-size limit: the write that reaches it fails (status 4 and its line), where the signal
# SIGXFSZ would end the tool without a word, its last value cut.
(ulimit -f 1 && seq 1 100000 | "$tool" c2f >"$work/out" 2>"$work/err")
check "lines under a file-size limit" $? 4 "$work/err" "$write_error?*"
head -c 1024 /dev/zero >"$work/full"
(ulimit -f 1 && "$tool" c2f 100 >>"$work/full" 2>"$work/err")
check "text to a file at the file-size limit" $? 4 "$work/err" "$write_error?*"

# Standard descriptors closed by the caller stay failures as closed ones are, though they are
# taken by /dev/null at the start: no read of an empty input, no output lost as a success.
"$tool" c2f <&- >/dev/null 2>"$work/err"
check "closed standard input" $? 3 "$work/err" "${read_error}Bad file descriptor"
echo 5 | "$tool" c2f >&- 2>"$work/err"
check "closed standard output" $? 4 "$work/err" "${write_error}Bad file descriptor"
echo 5 | "$tool" c2f 2>&- >"$work/out"
status=$?
if [[ $status != 0 || $(cat "$work/out") != 41 ]]; then
    fail "closed standard error: exit $status, stdout [$(cat -A "$work/out")]"
fi
"$tool" c2f <&- >&- 2>&-
status=$?
if [[ $status != 3 ]]; then
    fail "closed standard input, output and error: exit $status, not 3"
fi

# A text from outside quoted in a message keeps it one line: control characters are escaped.
# (In the pattern, \\\\ stands for one backslash.)
"$tool" c2f $'1\n2\e[31m\t' 2>"$work/err"
check "text with a newline and an escape" $? 1 "$work/err" \
    "'1\\\\n2\\\\x1b\\[31m\\\\t' is not a valid floating point value."

if [[ ${2:-} == address-space ]]; then
    # runs_at LIMIT-KIB COMMAND...: runs the tool with its input from $work/in under the limit,
    # standard error in $work/err; the status is the tool's.
    runs_at() {
        local limit=$1
        shift
        (ulimit -v "$limit" && exec "$@" <"$work/in" >"$work/out" 2>"$work/err")
    }
    printf '1\n' >"$work/in"
    # The limits between the lowest one under which the dynamic loader still starts the tool
    # (below it, status 127 with the loader's message) and the lowest one under which it
    # converts: each of them makes one of the tool's own allocations fail. Found by bisection,
    # as the sizes of the libraries differ from system to system.
    low=1024 high=262144
    while ((high - low > 4)); do
        middle=$(((low + high) / 2))
        runs_at "$middle" "$tool" c2f
        if (($? == 127)); then low=$middle; else high=$middle; fi
    done
    loaded=$high
    limit=$loaded
    while runs_at "$limit" "$tool" c2f; ((limit < 262144 && $? != 0)); do
        limit=$((limit + 16))
    done
    converts=$limit
    if ((converts - loaded < 64 || converts >= 262144)); then
        fail "address space: no limit found where the tool starts but has too little memory" \
            "(loaded at $loaded KiB, converts at $converts KiB)"
    fi
    memory_lines=0
    for ((limit = loaded; limit < converts; limit += 4)); do
        for mode in lines text; do
            if [[ $mode == lines ]]; then
                runs_at "$limit" "$tool" c2f
            else
                runs_at "$limit" "$tool" c2f 1
            fi
            status=$?
            # The loader may still fail at the edge; that is not the tool's.
            if ((status == 127)) && grep -q 'shared libraries\|TLS' "$work/err"; then
                continue
            fi
            case $status:$(cat "$work/err") in
            "0:") ;;
            "3:${read_error}memory ran out" | "4:${write_error}memory ran out")
                memory_lines=$((memory_lines + 1)) ;;
            *) fail "address space of $limit KiB, $mode: exit $status, stderr [$(cat -A "$work/err")]" ;;
            esac
        done
    done
    if ((memory_lines == 0)); then
        fail "address space: no run said that memory ran out"
    fi

    # A line longer than the memory there is: status 3 and its line, after every line before
    # it has been written out. (The 200 MB line is a hole in a sparse file: NUL bytes that
    # take no room on disk.)
    seq 1 10000 >"$work/in"
    "$tool" c2f <"$work/in" >"$work/expected"
    truncate -s +200M "$work/in"
    runs_at 100000 "$tool" c2f
    check "a line beyond memory" $? 3 "$work/err" "${read_error}a line is too long to hold in memory"
    if ! cmp -s "$work/out" "$work/expected"; then
        fail "a line beyond memory: $(wc -l <"$work/out") of the 10000 lines before it written"
    fi
fi

if ((failures)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "all checks of the batch tool's limits passed"
