#!/usr/bin/env bash
# On a Wayland desktop: the conversion and the error display driven over AT-SPI, as a screen
# reader does (tests/desktop/accessibility_test.py, which also ends the program with a
# termination request and expects exit status 0), and the platform the program ran on, read
# from its Wayland protocol log (WAYLAND_DEBUG=1):
#   wayland  natively, as an xdg toplevel whose application id is the desktop entry's
#   xcb      through Xwayland, with no Wayland surface of its own
# usage: atspi_conversion_test.sh wayland|xcb DESKTOP_ENTRY_ID PROGRAM
# Run it in tools/wayland-session.sh.
set -uo pipefail
expected=$1
desktop_id=$2
program=$3
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

log=$(mktemp)
trap 'rm -f "$log"' EXIT
failures=0
check() { # check CONDITION_STATUS MESSAGE
    if (($1 == 0)); then echo "ok: $2"; else echo "FAIL: $2"; failures=$((failures + 1)); fi
}

PROTOCOL_LOG=$log /usr/bin/python3 "$root/tests/desktop/accessibility_test.py" \
    --launcher "$here/protocol-log.sh" "$program"
check $? "the window converts and shows its error box over AT-SPI, and ends with status 0"

app_ids=$(grep -oE 'xdg_toplevel[@#][0-9]+\.set_app_id\("[^"]*"\)' "$log" | sed 's/.*set_app_id("\(.*\)")/\1/' | sort -u)
case $expected in
wayland)
    [[ $app_ids == "$desktop_id" ]]
    check $? "it ran natively, every window with the application id $desktop_id (ids: ${app_ids:-none})"
    ;;
xcb)
    ! grep -q 'xdg_toplevel' "$log"
    check $? "it ran through Xwayland, with no Wayland window of its own (ids: ${app_ids:-none})"
    ;;
*) echo "unknown platform $expected" >&2; exit 2 ;;
esac
exit $((failures > 0))
