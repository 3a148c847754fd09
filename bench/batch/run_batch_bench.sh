#!/usr/bin/env bash
# Whole-process time of quindrel-convert against a plain C converter (baseline.c: fgets, strtold,
# long double arithmetic, printf "%.15Lg") on the same mix of lines: short values, long digit
# runs, exponents and about 5% invalid lines. Both run in the same session, in alternating pairs;
# the median of each is printed with the ratio ours/baseline, writing to a file and through a
# pipe. A benchmark to read, not a test: nothing here passes or fails.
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

# seconds COMMAND...: wall time of one run, standard input from the mix.
seconds() {
    local start=$EPOCHREALTIME
    "$@" <"$work/mix" || true
    awk -v start="$start" -v end="$EPOCHREALTIME" 'BEGIN { printf "%.6f\n", end - start }'
}
to_file() { "$@" >"$work/out"; }
to_pipe() { "$@" | cat >/dev/null; }
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

for way in to_file to_pipe; do
    : >"$work/ours.times"
    : >"$work/baseline.times"
    for ((i = 0; i < pairs; i++)); do
        # Alternate which one runs first, so neither always finds the caches warmer.
        if ((i % 2 == 0)); then
            seconds $way "$ours" c2f >>"$work/ours.times"
            seconds $way "$work/baseline" >>"$work/baseline.times"
        else
            seconds $way "$work/baseline" >>"$work/baseline.times"
            seconds $way "$ours" c2f >>"$work/ours.times"
        fi
    done
    o=$(median <"$work/ours.times")
    b=$(median <"$work/baseline.times")
    awk -v way="${way#to_}" -v o="$o" -v b="$b" \
        'BEGIN { printf "%-8s ours %.3f s, baseline %.3f s, ratio %.2f\n", way, o, b, o / b }'
done
