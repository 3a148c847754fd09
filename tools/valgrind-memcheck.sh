#!/usr/bin/env bash
# Runs a program under valgrind's memcheck with the project's settings, in place of the
# program (same process id): errors and definite or possible leaks make the exit status 99.
# (Indirectly lost blocks hang off a definitely lost one, so they count through it: a leak of
# the program's own shows as definitely lost.) The suppressions in tools/valgrind-x11.supp
# name library frames only (libxcb, Qt), never the program's code.
#
# usage: tools/valgrind-memcheck.sh PROGRAM [ARGS...]
# The log goes to $MEMCHECK_LOG (default: a new file in /tmp).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
log=${MEMCHECK_LOG:-$(mktemp /tmp/memcheck.XXXXXX.log)}
# Qt compiles regular expressions to machine code at run time (PCRE2 JIT), which memcheck
# cannot follow; with the JIT off the same expressions run interpreted.
export QT_ENABLE_REGEXP_JIT=0
exec valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
    --show-leak-kinds=definite,indirect,possible --errors-for-leak-kinds=definite,possible \
    --num-callers=40 --suppressions="$here/valgrind-x11.supp" --log-file="$log" "$@"
