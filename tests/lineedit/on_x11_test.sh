#!/usr/bin/env bash
# Runs a widget test program on an X server of its own with a window manager (the X primary
# selection and the middle button exist there, not on the offscreen platform).
# Usage: on_x11_test.sh PROGRAM OUTPUT_DIR [PROGRAM ARGUMENTS...]
set -uo pipefail
program=$1
WORKDIR=$2
shift 2
mkdir -p "$WORKDIR"
source "$(dirname "$0")/../../tools/x11-session.sh"
x11_session_start "$WORKDIR" || exit 1
QT_QPA_PLATFORM=xcb "$program" "$@"
