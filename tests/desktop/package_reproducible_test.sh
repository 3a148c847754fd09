#!/usr/bin/env bash
# The same commit gives the same .deb, byte for byte, wherever it is checked out and whenever it
# is built: clones the checked-out commit into two folders of different names and depths,
# configures each with the project's defaults and the tests off, builds it, packs it with
# cpack -G DEB and compares the two packages with cmp. Neither build gets SOURCE_DATE_EPOCH from
# here: the build takes it from the commit. ccache is off, so that each build compiles for
# itself. On a difference it lists the members of the two packages and their data.
#
# usage: package_reproducible_test.sh SOURCE_DIR
# exit status: 0 the same bytes, 1 different packages or a failed step, 77 no git checkout
set -euo pipefail
source_dir=$1
git -C "$source_dir" rev-parse --verify HEAD >/dev/null 2>&1 ||
    { echo "SKIP: $source_dir is no git checkout"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset SOURCE_DATE_EPOCH CMAKE_CXX_COMPILER_LAUNCHER CMAKE_C_COMPILER_LAUNCHER CXXFLAGS LDFLAGS
export CCACHE_DISABLE=1

# build_package FOLDER: clone, configure, build and pack into FOLDER; the .deb is FOLDER.deb.
build_package() {
    local folder=$1
    git clone --quiet --no-hardlinks "$source_dir" "$folder" ||
        { echo "FAIL: git clone into $folder"; return 1; }
    if ! (cd "$folder" && cmake --preset default -DQUINDREL_BUILD_TESTS=OFF &&
        cmake --build build -j2 && cd build && cpack -G DEB) >"$folder.log" 2>&1; then
        tail -n 40 "$folder.log"
        echo "FAIL: configuring, building or packing in $folder"
        return 1
    fi
    local debs=("$folder"/build/quindrel_*.deb)
    [[ -f ${debs[0]} ]] || { echo "FAIL: cpack made no quindrel_*.deb in $folder"; return 1; }
    cp "${debs[0]}" "$folder.deb"
}

build_package "$work/first/quindrel"
build_package "$work/second/place/elsewhere"

if cmp "$work/first/quindrel.deb" "$work/second/place/elsewhere.deb"; then
    echo "the same .deb from both clones: $(basename "$work"/first/quindrel/build/quindrel_*.deb)"
    exit 0
fi
for deb in "$work/first/quindrel.deb" "$work/second/place/elsewhere.deb"; do
    echo "== $deb"
    ar tv "$deb"
    dpkg-deb --ctrl-tarfile "$deb" | tar tv --full-time
    dpkg-deb --fsys-tarfile "$deb" | tar tv --full-time
    mkdir -p "$deb.files" && dpkg-deb -x "$deb" "$deb.files"
done
diff -r "$work/first/quindrel.deb.files" "$work/second/place/elsewhere.deb.files" || true
echo "FAIL: the two clones' packages differ"
exit 1
