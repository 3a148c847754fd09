#!/usr/bin/env bash
# Builds the Debian package with CPack once for the package tests (the CTest fixture
# "debian_package"): FOLDER then holds the one quindrel_*.deb of this build, made anew.
#   make_test_package.sh BUILD_DIR FOLDER
# Exit status 0 when the package is there, 1 when cpack fails (its output is printed).
set -uo pipefail
build=${1:?usage: make_test_package.sh BUILD_DIR FOLDER}
folder=${2:?usage: make_test_package.sh BUILD_DIR FOLDER}
rm -rf "$folder" && mkdir -p "$folder" || { echo "cannot make the folder $folder"; exit 1; }
if ! cpack --config "$build/CPackConfig.cmake" -B "$folder" >"$folder/cpack.log" 2>&1; then
    cat "$folder/cpack.log"
    echo "FAIL: cpack could not build the package"
    exit 1
fi
debs=("$folder"/quindrel_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: cpack made no single quindrel_*.deb"; exit 1; }
echo "package: ${debs[0]}"
