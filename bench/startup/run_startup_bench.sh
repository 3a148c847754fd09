#!/usr/bin/env bash
# Start-up benchmark: runs the harness on a private desktop (tools/desktop-session.sh) on
# Quindrel's window and the bare Qt window of the same size, side by side in one run.
#
# usage: run_startup_bench.sh [--build DIR] [--runs N] [--warmup N] [--samples] [--programs NAME=PATH...]
# By default: build/ of this tree, 20 runs after 2 warm-up runs of the bare window, the window
# with the same texts, and quindrel.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$root/build
runs=20
warmup=2
samples=
programs=()
while (($#)); do
    case $1 in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --warmup) warmup=$2; shift 2 ;;
    --samples) samples=--samples; shift ;;
    --programs) shift; programs=("$@"); break ;;
    *) echo "usage: $0 [--build DIR] [--runs N] [--warmup N] [--samples] [--programs NAME=PATH...]" >&2; exit 2 ;;
    esac
done
if ((${#programs[@]} == 0)); then
    programs=("bare=$build/bin/quindrel-bare-window" "text=$build/bin/quindrel-text-window"
        "quindrel=$build/bin/quindrel")
fi

# A private Xvfb display with openbox and a session bus, as on a desktop.
exec "$root/tools/desktop-session.sh" "$build/bin/quindrel-startup-harness" --runs "$runs" \
    --warmup "$warmup" $samples "${programs[@]}"
