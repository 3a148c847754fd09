#!/usr/bin/env bash
# Runs two builds of quindrel-convert on the same inputs, both directions, and says whether
# their outputs and exit statuses are byte for byte the same: the benchmark mix and a mix of
# tricky texts (make_tricky_mix.py), with "." as the separator and, where a locale with ","
# can be built, with ",". For checking that a change meant to be faster changes no digit.
#   bench/batch/compare_outputs.sh OLD-BINARY NEW-BINARY [LINES]
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
old=$1
new=$2
lines=${3:-1000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
awk -v lines="$lines" -f "$here/make_mix.awk" >"$work/mix"
python3 "$here/make_tricky_mix.py" "$lines" 7 . >"$work/tricky"
differences=0
# compare NAME INPUT [ENVIRONMENT...]
compare() {
    local name=$1 input=$2
    shift 2
    for direction in c2f f2c; do
        env "$@" "$old" "$direction" <"$input" >"$work/old" 2>&1
        local oldStatus=$?
        env "$@" "$new" "$direction" <"$input" >"$work/new" 2>&1
        local newStatus=$?
        if [[ $oldStatus != "$newStatus" ]] || ! cmp -s "$work/old" "$work/new"; then
            echo "DIFFERENT: $name $direction (exit $oldStatus and $newStatus)"
            cmp "$work/old" "$work/new" | head -1
            differences=$((differences + 1))
        else
            echo "same: $name $direction ($(wc -l <"$work/new") lines)"
        fi
    done
}
compare "benchmark mix" "$work/mix" LC_ALL=C.UTF-8
compare "tricky texts" "$work/tricky" LC_ALL=C.UTF-8
if mkdir -p "$work/locales" && localedef -i de_DE -f UTF-8 "$work/locales/de_DE.UTF-8" 2>/dev/null; then
    python3 "$here/make_tricky_mix.py" "$lines" 8 , >"$work/tricky-comma"
    compare "tricky texts with \",\"" "$work/tricky-comma" LOCPATH="$work/locales" LC_ALL=de_DE.UTF-8
else
    echo "no locale with \",\" could be built; that comparison is left out"
fi
exit $((differences > 0))
