#!/usr/bin/env bash
# Whole-process time of quindrel-convert against a plain C converter (baseline.c: fgets, strtold,
# long double arithmetic, printf "%.15Lg") on the same mix of lines: short values, long digit
# runs, exponents and about 5% invalid lines. Both run in the same session, in alternating pairs;
# the median of each is printed with the ratio ours/baseline, writing to a file and through a
# pipe, for the wall time and for the processor time (user + system) of the converter alone.
# A benchmark to read, not a test: nothing here passes or fails.
#   bench/batch/run_batch_bench.sh [--build DIR] [--lines N] [--pairs N]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build="$here/../../build"
lines=1000000
pairs=7
while (($#)); do
    case $1 in
    --build) build=$2; shift 2 ;;
    --lines) lines=$2; shift 2 ;;
    --pairs) pairs=$2; shift 2 ;;
    *) echo "usage: $0 [--build DIR] [--lines N] [--pairs N]" >&2; exit 2 ;;
    esac
done
ours="$build/bin/quindrel-convert"
[[ -x $ours ]] || { echo "no $ours: build first (tools/build.sh)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/baseline" "$here/baseline.c"
awk -v lines="$lines" -f "$here/make_mix.awk" >"$work/mix"
echo "$lines lines, $(wc -c <"$work/mix") bytes, $pairs pairs"

# measure WAY COMMAND...: one run, standard input from the mix; prints its wall time and the
# processor time (user + system) of COMMAND alone, in seconds, from its spawn until it is reaped
# (time_process.py), so no shell around it is counted. On a loaded machine the wall time
# mostly measures waiting for a processor; the processor time does not.
measure() {
    local way=$1
    shift
    if [[ $way == to_file ]]; then
        "$here/time_process.py" "$work/mix" "$work/out" "$@"
    else
        "$here/time_process.py" "$work/mix" pipe "$@"
    fi
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for way in to_file to_pipe; do
    : >"$work/ours.times"
    : >"$work/baseline.times"
    for ((i = 0; i < pairs; i++)); do
        # Alternate which one runs first, so neither always finds the caches warmer.
        if ((i % 2 == 0)); then
            measure $way "$ours" c2f >>"$work/ours.times"
            measure $way "$work/baseline" >>"$work/baseline.times"
        else
            measure $way "$work/baseline" >>"$work/baseline.times"
            measure $way "$ours" c2f >>"$work/ours.times"
        fi
    done
    o=$(cut -d' ' -f1 "$work/ours.times" | median)
    b=$(cut -d' ' -f1 "$work/baseline.times" | median)
    oc=$(cut -d' ' -f2 "$work/ours.times" | median)
    bc=$(cut -d' ' -f2 "$work/baseline.times" | median)
    awk -v way="${way#to_}" -v o="$o" -v b="$b" -v oc="$oc" -v bc="$bc" 'BEGIN {
        printf "%-8s ours %.3f s, baseline %.3f s, ratio %.2f", way, o, b, o / b
        printf "   (processor time: ours %.3f s, baseline %.3f s, ratio %.2f)\n", oc, bc, oc / bc
    }'
done
