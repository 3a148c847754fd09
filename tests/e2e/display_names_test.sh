#!/usr/bin/env bash
# The program takes every form of display name as the X protocol library reads it (asked through
# XCB_DISPLAY_NAME, the test's helper around xcb_parse_display, rather than held to one release:
# libxcb 1.17 no longer takes "unix:N"): a number with 200 leading zeros, the "unix/" protocol,
# the "unix" host, a screen number, a plus sign. Where the library takes the name, the window
# opens and then ends on SIGTERM with status 0 and nothing on standard error; where it does not,
# the program ends with status 1 and its one line that no display server answers.
# Usage: display_names_test.sh PROGRAM OUTPUT_DIR
set -uo pipefail
source "$(dirname "$0")/x11-session.sh"
take_program_and_folder "$1" "$2"
ulimit -c unlimited
start_x11_session || exit 1
number=${DISPLAY#:}
number=${number%%.*}

# name | DISPLAY
cases=(
    "200 zeros before the number|:$(printf '0%.0s' {1..200})$number"
    "the unix protocol|unix/:$number"
    "the unix host|unix:$number"
    "a screen number|:$number.0"
    "a plus sign|:+$number"
)
for entry in "${cases[@]}"; do
    IFS='|' read -r name display <<<"$entry"
    dir=$top/${name// /-}
    rm -rf "$dir"
    mkdir -p "$dir"
    start_program_in "$dir" env DISPLAY="$display" "$program"
    if "$XCB_DISPLAY_NAME" "$display" >/dev/null; then
        wait_until 30 shows_window
        expect "$name: the window opens" "$?" 0
        kill -TERM "$pid" 2>/dev/null
        await_program_end 30
        expect "$name: exit status" "$status" 0
        expect "$name: nothing on standard error" "$(cat "$dir/stderr.log")" ""
    else
        echo "note: $name: the X library does not take \"$display\""
        await_program_end 30
        expect "$name: exit status" "$status" 1
        said=$(cat "$dir/stderr.log")
        expect "$name: the one line of no display" \
            "$(grep -c '^quindrel: cannot open its window: no display server answers' <<<"$said")/$(wc -l <<<"$said")" 1/1
    fi
    expect "$name: no core file" "$(core_files "$dir")" 0
done
exit $((failures > 0))
