#!/usr/bin/env bash
# Every control of the window in every state, photographed on an X server with openbox under
# both dark desktops (GTK's Adwaita dark through the GTK platform theme, and a KDE desktop with
# Breeze Dark colours) by tools/photograph-control-states.sh, and measured by
# control_contrast.py: every edge, ring and picture pixel that marks a control's edge or state
# stands out from what lies behind it by 3 : 1 or more, every text by 4.5 : 1 or more.
# Usage: dark_states_on_x11_test.sh PROGRAM OUTPUT_DIR
set -uo pipefail
here=$(dirname "$0")
status=0
for scheme in gtk-dark kde-dark; do
    if ! bash "$here/../../tools/photograph-control-states.sh" "$1" "$2/$scheme" "$scheme"; then
        echo "FAILED: the $scheme pictures could not be taken"
        status=1
        continue
    fi
    python3 "$here/control_contrast.py" --check "$2/$scheme" || status=1
done
exit "$status"
