#!/usr/bin/env bash
# Runs quindrel-convert as scripts do: arguments, standard input, exit codes and locales.
#   batch_tool_test.sh PATH-TO-quindrel-convert LOCALE-FOLDER
# LOCALE-FOLDER holds de_DE.UTF-8 and fa_IR.UTF-8@separator for LOCPATH (make_test_locales.sh
# makes them).
set -uo pipefail
tool=$1
locales=$2
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# expect NAME EXPECTED-EXIT EXPECTED-STDOUT EXPECTED-STDERR -- COMMAND... (stdin from $input)
input=/dev/null
expect() {
    local name=$1 code=$2 out=$3 err=$4
    shift 5
    "$@" <"$input" >"$work/out" 2>"$work/err"
    local actual=$?
    if [[ $actual != "$code" || $(cat "$work/out"; echo x) != "$out"x || $(cat "$work/err"; echo x) != "$err"x ]]; then
        echo "FAIL: $name: exit $actual, stdout [$(cat -A "$work/out")], stderr [$(cat -A "$work/err")]"
        failures=$((failures + 1))
    fi
}
nl=$'\n'
usage="usage: quindrel-convert c2f|f2c [TEXT]$nl"

expect "c2f text" 0 "97.88$nl" "" -- "$tool" c2f 36.6
expect "f2c text" 0 "-62.4444444444445$nl" "" -- "$tool" f2c -80.4
expect "invalid text" 1 "" "'1.2.3' is not a valid floating point value.$nl" -- "$tool" f2c 1.2.3
expect "spaces only" 1 "" "'  ' is not a valid floating point value.$nl" -- "$tool" c2f "  "
expect "overflow" 1 "" "Floating point overflow.$nl" -- "$tool" c2f 1E499
expect "empty text" 0 "" "" -- "$tool" c2f ""
expect "no direction" 2 "" "$usage" -- "$tool"
expect "wrong direction" 2 "" "$usage" -- "$tool" C2F 5
expect "too many words" 2 "" "$usage" -- "$tool" c2f 5 6

printf '36.6\n\n1.2.3\n 5 \n5\r\n1E499\n-80.4' >"$work/lines"
input="$work/lines"
expect "lines" 1 "2.55555555555556$nl${nl}error: '1.2.3' is not a valid floating point value.$nl-15${nl}error: '5"$'\r'"' is not a valid floating point value.${nl}error: Floating point overflow.$nl-62.4444444444445$nl" "" -- "$tool" f2c
printf '0\n100\n' >"$work/good"
input="$work/good"
expect "good lines" 0 "32${nl}212$nl" "" -- "$tool" c2f
input=/dev/null
expect "no lines" 0 "" "" -- "$tool" c2f

# Many lines of different lengths, so that lines cross the boundaries of the blocks read.
awk 'BEGIN { for (i = 0; i < 100000; i++) printf "%0" i % 41 + 1 "d\n", 5 }' >"$work/many"
if ! "$tool" c2f <"$work/many" | cmp -s - <(yes 41 | head -n 100000); then
    echo "FAIL: many lines: the output is not one 41 per line"
    failures=$((failures + 1))
fi

# Long lines are converted or quoted whole.
{ head -c 3000000 /dev/zero | tr '\0' 0; echo 5; head -c 3000000 /dev/zero | tr '\0' x; echo; } >"$work/long"
{ echo 41; printf "error: '"; head -c 3000000 /dev/zero | tr '\0' x; echo "' is not a valid floating point value."; } >"$work/long.expected"
"$tool" c2f <"$work/long" >"$work/out"
if [[ $? != 1 ]] || ! cmp -s "$work/out" "$work/long.expected"; then
    echo "FAIL: long lines: not converted or not quoted whole"
    failures=$((failures + 1))
fi

# NUL bytes are quoted byte for byte, and the message goes on after them.
printf '1.\0002\n5\n' >"$work/nul"
printf "error: '1.\\0002' is not a valid floating point value.\\n41\\n" >"$work/nul.expected"
"$tool" c2f <"$work/nul" >"$work/out"
if [[ $? != 1 ]] || ! cmp -s "$work/out" "$work/nul.expected"; then
    echo "FAIL: NUL line: stdout [$(cat -A "$work/out")]"
    failures=$((failures + 1))
fi

# Standard input or output that fails: a message on standard error and a status of its own.
# expect_failure NAME EXPECTED-EXIT EXPECTED-STDERR-PATTERN SCRIPT (run by bash, the tool as $1)
expect_failure() {
    local name=$1 code=$2 pattern=$3 script=$4
    bash -c "$script" _ "$tool" 2>"$work/err"
    local actual=$?
    if [[ $actual != "$code" || $(cat "$work/err") != $pattern ]]; then
        echo "FAIL: $name: exit $actual, stderr [$(cat -A "$work/err")]"
        failures=$((failures + 1))
    fi
}
write_error="quindrel-convert: cannot write standard output: ?*"
read_error="quindrel-convert: cannot read standard input: ?*"
expect_failure "text to a full disk" 4 "$write_error" '"$1" c2f 100 >/dev/full'
expect_failure "lines to a full disk" 4 "$write_error" "\"\$1\" c2f <'$work/good' >/dev/full"
expect_failure "text to a closed stdout" 4 "$write_error" '"$1" c2f 100 >&-'
expect_failure "lines to a closed stdout" 4 "$write_error" "\"\$1\" c2f <'$work/good' >&-"
# A reader that has gone is a failed write, whether SIGPIPE is ignored or not; the tool stops
# there, endless input or not.
expect_failure "reader gone, SIGPIPE ignored" 4 "$write_error" \
    'trap "" PIPE; yes 5 2>/dev/null | timeout 60 "$1" c2f | head -n 1 >/dev/null; exit ${PIPESTATUS[1]}'
expect_failure "reader gone" 4 "$write_error" \
    'yes 5 | timeout 60 "$1" c2f | head -n 1 >/dev/null; exit ${PIPESTATUS[1]}'
expect_failure "directory as stdin" 3 "$read_error" "\"\$1\" c2f <'$work' >/dev/null"
expect_failure "closed stdin" 3 "$read_error" '"$1" c2f <&- >/dev/null'
# A line longer than the memory there is: a message and status 3, not an abort. (Not where the
# tool cannot start under a memory limit at all, as under AddressSanitizer.)
if (ulimit -v 100000 && "$tool" c2f 1 >/dev/null 2>&1); then
    expect_failure "line beyond memory" 3 "$read_error" \
        'ulimit -v 100000; head -c 200000000 /dev/zero | "$1" c2f >/dev/null'
    # The lines converted before such a line are written out first, all of them, though the
    # output is a file and the tool never waited for input before. (The 200 MB line is a hole
    # in a sparse file: NUL bytes that take no room on disk.)
    seq 1 10000 >"$work/before-long"
    cp "$work/before-long" "$work/then-long"
    truncate -s +200M "$work/then-long"
    expect_failure "lines before a line beyond memory, status" 3 "$read_error" \
        "ulimit -v 100000; \"\$1\" c2f <'$work/then-long' >'$work/out'"
    if ! "$tool" c2f <"$work/before-long" | cmp -s - "$work/out"; then
        echo "FAIL: lines before a line beyond memory: $(wc -l <"$work/out") of 10000 written"
        failures=$((failures + 1))
    fi
    rm -f "$work/then-long"
fi

# Standard input and output handed over non-blocking: the tool waits for them, as for
# blocking ones, and fails only on a real error.
if ! python3 "$(dirname "$0")/nonblocking_pipes.py" "$tool"; then
    failures=$((failures + 1))
fi

# A coprocess that writes one line and waits gets its answer at once.
coproc converter { "$tool" c2f; }
converter_pid=$converter_PID # bash unsets converter_PID once the coprocess has ended
answers=""
for value in 100 37; do
    echo "$value" >&"${converter[1]}"
    IFS= read -r -t 20 answer <&"${converter[0]}" && answers+="$answer "
done
eval "exec ${converter[1]}>&-"
wait "$converter_pid"
status=$?
if [[ $answers != "212 98.6 " || $status != 0 ]]; then
    echo "FAIL: coprocess: answers [$answers], exit $status"
    failures=$((failures + 1))
fi

# The decimal separator follows the user's locale: LC_ALL, then LC_NUMERIC, then LANG.
# glibc's newlocale keeps the LOCPATH list it builds (not freed at exit); under LeakSanitizer
# that one allocation is not ours.
printf 'leak:__argz_add_sep\n' >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LOCPATH=$locales
if [[ -d $LOCPATH/de_DE.UTF-8 && -d $LOCPATH/fa_IR.UTF-8@separator ]]; then
    unset LC_ALL LC_NUMERIC LANG
    expect "LC_ALL comma" 0 "97,88$nl" "" -- env LC_ALL=de_DE.UTF-8 "$tool" c2f 36,6
    expect "LC_ALL comma rejects point" 1 "" "'36.6' is not a valid floating point value.$nl" -- env LC_ALL=de_DE.UTF-8 "$tool" c2f 36.6
    expect "LANG comma" 0 "97,88$nl" "" -- env LANG=de_DE.UTF-8 "$tool" c2f 36,6
    expect "LC_NUMERIC over LANG" 0 "97,88$nl" "" -- env LANG=C LC_NUMERIC=de_DE.UTF-8 "$tool" c2f 36,6
    expect "LC_ALL over LC_NUMERIC" 0 "97.88$nl" "" -- env LC_ALL=C LC_NUMERIC=de_DE.UTF-8 "$tool" c2f 36.6
    # A separator of several bytes (the Arabic one) is not taken: the point stays.
    expect "multi-byte separator" 0 "97.88$nl" "" -- env LC_ALL=fa_IR.UTF-8@separator "$tool" c2f 36.6
    expect "multi-byte separator rejected" 1 "" "'36٫6' is not a valid floating point value.$nl" -- env LC_ALL=fa_IR.UTF-8@separator "$tool" c2f 36٫6
    expect "unknown locale" 0 "97.88$nl" "" -- env LC_ALL=xx_XX.UTF-8 "$tool" c2f 36.6
else
    echo "FAIL: the test locales de_DE.UTF-8 and fa_IR.UTF-8@separator are not in $LOCPATH"
    failures=$((failures + 1))
fi

if ((failures)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "all batch tool checks passed"
