#!/usr/bin/env bash
# Start-up benchmark: starts a private Xvfb display with openbox and runs the harness on
# Quindrel's window and the bare Qt window of the same size, side by side in one run.
#
# usage: run_startup_bench.sh [--build DIR] [--runs N] [--warmup N] [--programs NAME=PATH...]
# By default: build/ of this tree, 20 runs after 2 warm-up runs, bare window against quindrel.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build
runs=20
warmup=2
programs=()
while (($#)); do
    case $1 in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --warmup) warmup=$2; shift 2 ;;
    --programs) shift; programs=("$@"); break ;;
    *) echo "usage: $0 [--build DIR] [--runs N] [--warmup N] [--programs NAME=PATH...]" >&2; exit 2 ;;
    esac
done
if ((${#programs[@]} == 0)); then
    programs=("bare=$build/bin/quindrel-bare-window" "quindrel=$build/bin/quindrel")
fi

work=$(mktemp -d)
pids=()
cleanup() {
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
    rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number and writes it to the descriptor it is given.
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=($!)
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.05; done
[[ -s $work/display ]] || { cat "$work/xvfb.log" >&2; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")

openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids+=($!)
for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
xprop -root _NET_SUPPORTING_WM_CHECK | grep -q 'window id' || { echo "openbox did not start" >&2; exit 1; }

export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
"$build/bin/quindrel-startup-harness" --runs "$runs" --warmup "$warmup" "${programs[@]}"
