#!/usr/bin/env bash
# tools/memcheck-window.sh on a window that stays after Alt+F4 and then ends with status 0 when
# it is told to: the check fails, with exit status 1 and a line that says why.
# usage: memcheck_window_test.sh MEMCHECK_WINDOW_SCRIPT PROGRAM
set -uo pipefail
output=$(MEMCHECK_END_WAIT=5 "$1" "$2" 2>&1)
status=$?
printf '%s\n' "$output"
((status == 1)) || { echo "FAIL: exit status $status, expected 1"; exit 1; }
grep -q '^FAIL: the program did not end after Alt+F4$' <<<"$output" ||
    { echo "FAIL: no line says that the program did not end"; exit 1; }
echo "ok: a window that stays is a failure"
