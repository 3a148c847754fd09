#!/usr/bin/env bash
# Start-up profile: runs Quindrel and the window with the same texts (quindrel-text-window)
# under valgrind's callgrind on a private desktop (tools/desktop-session.sh), each up to its
# first paint (the first flush of its window's backing store), and prints the instructions
# each executed until then and the program's functions with the most instructions
# (inclusive), each once. Instruction counts do not depend on the machine's load.
#
# usage: profile_startup.sh [--build DIR] [--top N]
# The profiles stay in DIR/startup-profile/ for callgrind_annotate or kcachegrind.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build
top=25
while (($#)); do
    case $1 in
    --build) build=$(cd "$2" && pwd); shift 2 ;;
    --top) top=$2; shift 2 ;;
    --inside) shift; break ;;
    *) echo "usage: $0 [--build DIR] [--top N]" >&2; exit 2 ;;
    esac
done
command -v valgrind >/dev/null || { echo "profile_startup.sh needs valgrind" >&2; exit 1; }
out=$build/startup-profile

if [[ ${1:-} != run ]]; then
    mkdir -p "$out"
    "$root/tools/desktop-session.sh" "$0" --build "$build" --inside run
    for name in text quindrel; do
        file=$out/$name.callgrind.1
        printf '%-10s %14s instructions to the first paint\n' "$name" \
            "$(awk '/^summary:/ {print $2}' "$file")"
    done
    echo
    # Inclusive counts, each function once, without the file names.
    inclusive() {
        callgrind_annotate --auto=no --inclusive=yes --threshold=99.9 "$1" |
            grep -E '^ *[0-9,]+ ' |
            sed -E 's/ \[[^]]*\]$//; s/^( *[0-9,]+) \([^)]*\) +(\?\?\?|[^ :]+\.(c|cc|cpp|h|S)):/\1  /' |
            grep -vE "  (0x[0-9a-f]+('[0-9]+)?|main|PROGRAM TOTALS|\(below main\)|__libc_start.*)$|std::_Function|qt_(static_)?metacall" |
            awk '!seen[substr($0, index($0, "  ") + 2)]++'
    }
    echo
    echo "quindrel, the program's own functions (inclusive):"
    inclusive "$out/quindrel.callgrind.1" | grep -E '  (forms|styling|conversion|lineedit|platform|dialogs|controls|mainwindow)::' |
        head -n "$top"
    echo
    echo "quindrel, every function (inclusive):"
    inclusive "$out/quindrel.callgrind.1" | head -n "$top"
    exit 0
fi

# Inside the desktop session: one program at a time, stopped once its first paint is dumped.
profile() {
    local name=$1 program=$2
    rm -f "$out/$name.callgrind"*
    valgrind --tool=callgrind --callgrind-out-file="$out/$name.callgrind" \
        --dump-after='QBackingStore::flush*' "$program" >"$out/$name.log" 2>&1 &
    local pid=$!
    for _ in $(seq 1200); do
        [[ -s $out/$name.callgrind.1 ]] && break
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    sleep 0.5
    kill -TERM "$pid" 2>/dev/null || true
    wait "$pid" || true
    [[ -s $out/$name.callgrind.1 ]] || { cat "$out/$name.log" >&2; echo "$name: no first paint" >&2; exit 1; }
}
profile text "$build/bin/quindrel-text-window"
profile quindrel "$build/bin/quindrel"
