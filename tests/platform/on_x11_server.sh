#!/usr/bin/env bash
# Runs a command on a private Xvfb server without a window manager (tools/x11-session.sh).
# Usage: on_x11_server.sh WORK_DIR COMMAND...
set -uo pipefail
source "$(dirname "$0")/../../tools/x11-session.sh"
work=$1
shift
X11_SESSION_WM=none x11_session_start "$work" || exit 1
"$@"
