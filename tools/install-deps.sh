#!/usr/bin/env bash
# Installs the Debian packages of the given lists that are not installed yet:
#   install-deps.sh run         what building and running the program need
#   install-deps.sh run test    that and what the tests need
# The lists are tools/debian-packages-LIST.txt. Quick when everything is already there: it
# only asks dpkg.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wanted=()
for list in "${@:-run}"; do
    mapfile -t -O "${#wanted[@]}" wanted < <(grep -vE '^\s*(#|$)' "$here/debian-packages-$list.txt")
done
missing=()
for pkg in "${wanted[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
    [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    sudo_cmd=()
    [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
