#!/usr/bin/env bash
# Prints how many pixels differ between two pictures of the same size, as ImageMagick's
# compare counts them (-metric AE), as a whole number: ImageMagick 6 and 7.1.1 print the count
# alone (at times as 1.2e+06), 7.1.2 adds the normalised figure after it ("0 (0)").
# usage: differing-pixels.sh PICTURE PICTURE
# Exits 2, with compare's words, when compare cannot compare them.
set -uo pipefail
said=$(compare -metric AE "$1" "$2" null: 2>&1)
status=$?
count=$(sed -nE '1s/^([0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?)( .*)?$/\1/p' <<<"$said")
if ((status > 1)) || [[ -z $count ]]; then
    echo "differing-pixels.sh: compare cannot compare $1 and $2 (status $status): $said" >&2
    exit 2
fi
awk -v n="$count" 'BEGIN { printf "%d\n", n }'
