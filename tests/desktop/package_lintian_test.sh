#!/usr/bin/env bash
# Builds the Debian package with CPack and checks it with lintian, Debian's package checker:
# no error and no warning (informational tags are printed, not counted).
#
# usage: package_lintian_test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cpack --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log"; echo "FAIL: cpack could not build the package"; exit 1; }
debs=("$work"/quindrel_*.deb)
[[ -f ${debs[0]} ]] || { echo "FAIL: cpack made no quindrel_*.deb"; exit 1; }
status=0
lintian --tag-display-limit 0 --display-info --fail-on error,warning "${debs[0]}" \
    >"$work/lintian.log" 2>&1 || status=$?
# lintian warns that it runs as root; that is not about the package.
grep -v 'running with root privileges' "$work/lintian.log" || true
((status == 0)) || echo "FAIL: lintian found errors or warnings (exit status $status)"
exit "$status"
