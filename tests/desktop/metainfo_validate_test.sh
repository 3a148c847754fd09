#!/usr/bin/env bash
# Validates the AppStream file as strictly as appstreamcli can (--strict --pedantic, no
# network): any error, warning, info or pedantic hint fails, but for one kind of info from a
# validator older than AppStream 1.0 (Debian 12's 0.16): a tag that 1.0 introduced and it does
# not know yet (the developer element, which replaced developer_name).
# usage: metainfo_validate_test.sh APPSTREAMCLI METAINFO_FILE
set -euo pipefail
appstreamcli=$1
file=$2
status=0
output=$("$appstreamcli" validate --no-net --strict --pedantic "$file" 2>&1) || status=$?
echo "$output"
version=$("$appstreamcli" --version | grep -oE '[0-9]+(\.[0-9]+)+' | head -n 1)
messages=$(grep -E '^[EWIP]: ' <<<"$output" || true)
if [[ ${version%%.*} -lt 1 ]]; then
    messages=$(grep -vE '^I: [^ ]+: unknown-tag developer$' <<<"$messages" || true)
fi
if [[ -n $messages ]]; then
    echo "FAIL: appstreamcli $version finds fault with $file:"
    echo "$messages"
    exit 1
fi
# Only the tolerated info may make an older validator fail.
if ((status != 0)) && [[ ${version%%.*} -ge 1 ]]; then
    echo "FAIL: appstreamcli $version rejects $file (status $status)"
    exit 1
fi
echo "ok: $file is valid for appstreamcli $version"
