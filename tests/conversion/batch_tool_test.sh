#!/usr/bin/env bash
# Runs quindrel-convert as scripts do: arguments, standard input, exit codes and locales.
#   batch_tool_test.sh PATH-TO-quindrel-convert
set -uo pipefail
tool=$1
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

# The decimal separator follows the user's locale: LC_ALL, then LC_NUMERIC, then LANG.
# glibc's newlocale keeps the LOCPATH list it builds (not freed at exit); under LeakSanitizer
# that one allocation is not ours.
printf 'leak:__argz_add_sep\n' >"$work/lsan.supp"
export LSAN_OPTIONS="suppressions=$work/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export LOCPATH="$work/locales"
mkdir -p "$LOCPATH"
if localedef -i de_DE -f UTF-8 "$LOCPATH/de_DE.UTF-8" 2>/dev/null &&
    localedef -i fa_IR -f UTF-8 "$LOCPATH/fa_IR.UTF-8" 2>/dev/null; then
    unset LC_ALL LC_NUMERIC LANG
    expect "LC_ALL comma" 0 "97,88$nl" "" -- env LC_ALL=de_DE.UTF-8 "$tool" c2f 36,6
    expect "LC_ALL comma rejects point" 1 "" "'36.6' is not a valid floating point value.$nl" -- env LC_ALL=de_DE.UTF-8 "$tool" c2f 36.6
    expect "LANG comma" 0 "97,88$nl" "" -- env LANG=de_DE.UTF-8 "$tool" c2f 36,6
    expect "LC_NUMERIC over LANG" 0 "97,88$nl" "" -- env LANG=C LC_NUMERIC=de_DE.UTF-8 "$tool" c2f 36,6
    expect "LC_ALL over LC_NUMERIC" 0 "97.88$nl" "" -- env LC_ALL=C LC_NUMERIC=de_DE.UTF-8 "$tool" c2f 36.6
    expect "multi-byte separator" 0 "97.88$nl" "" -- env LC_ALL=fa_IR.UTF-8 "$tool" c2f 36.6
    expect "unknown locale" 0 "97.88$nl" "" -- env LC_ALL=xx_XX.UTF-8 "$tool" c2f 36.6
else
    echo "FAIL: cannot generate the test locales (localedef, package locales)"
    failures=$((failures + 1))
fi

if ((failures)); then
    echo "$failures failure(s)"
    exit 1
fi
echo "all batch tool checks passed"
