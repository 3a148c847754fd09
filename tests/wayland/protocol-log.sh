#!/usr/bin/env bash
# Runs a program in its own place with the Wayland protocol log on (WAYLAND_DEBUG=1),
# its standard error, where that log goes, kept in the file PROTOCOL_LOG.
# usage: PROTOCOL_LOG=FILE protocol-log.sh PROGRAM [ARGS...]
# libwayland names an object interface@id in the log, and interface#id from 1.23 on: the tests
# that read it take either.
set -euo pipefail
export WAYLAND_DEBUG=1
exec "$@" 2>"$PROTOCOL_LOG"
