#!/usr/bin/env bash
# Checks the Debian package with lintian, Debian's package checker: no error and no warning
# (informational tags are printed, not counted).
#
# usage: package_lintian_test.sh PACKAGE_FOLDER    (made by make_test_package.sh)
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

debs=("$1"/quindrel_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: no single quindrel_*.deb in $1"; exit 1; }
status=0
lintian --tag-display-limit 0 --display-info --fail-on error,warning "${debs[0]}" \
    >"$work/lintian.log" 2>&1 || status=$?
# lintian warns that it runs as root; that is not about the package.
grep -v 'running with root privileges' "$work/lintian.log" || true
((status == 0)) || echo "FAIL: lintian found errors or warnings (exit status $status)"
exit "$status"
