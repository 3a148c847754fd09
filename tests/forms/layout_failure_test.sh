#!/usr/bin/env bash
# A form whose stored layout cannot be read stops the start: status 1, the layout's error on
# standard error, and the toolkit torn down before main returns (no exit from inside the
# start, no toolkit left for the exit handlers).
# Usage: layout_failure_test.sh PROGRAM
set -uo pipefail
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
QT_QPA_PLATFORM=offscreen "$1" >"$out" 2>"$err"
status=$?
failures=0
expect() {
    if [[ "$2" == "$3" ]]; then echo "ok: $1"; else echo "FAILED: $1: got [$2], expected [$3]"; failures=$((failures + 1)); fi
}
expect "exit status" "$status" 1
expect "what main says after the start" "$(cat "$out")" "the toolkit is gone, the form reference empty"
expect "the layout's error names it" "$(grep -c 'TNOLAYOUTFORM' "$err")" 1
exit $((failures > 0))
