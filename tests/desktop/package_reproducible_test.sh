#!/usr/bin/env bash
# The same commit gives the same .deb, byte for byte, wherever it is checked out and whenever it
# is built. The package the other package tests use (made by cpack from the build folder, the
# "debian_package" fixture) is compared with one built from a clone of the checked-out commit in
# a folder of another name and depth, configured with the project's defaults and the tests off,
# then built and packed with cpack -G DEB. When that comparison cannot stand for the commit (the
# working tree has changes, or the build folder was configured at another commit) or the two
# differ (the build folder may have been configured with other options), two clones are built
# and compared instead, and decide. Neither clone gets SOURCE_DATE_EPOCH from here: the build
# takes it from the commit. ccache is off, so that each build compiles for itself. On a
# difference it lists the members of the two packages and their data.
#
# usage: package_reproducible_test.sh SOURCE_DIR [BUILD_DIR PACKAGE_FOLDER]
#   BUILD_DIR and PACKAGE_FOLDER: the build folder and the folder holding its quindrel_*.deb;
#   without them, two clones are compared.
# exit status: 0 the same bytes, 1 different packages or a failed step, 77 no git checkout
set -euo pipefail
source_dir=$1
build_dir=${2:-}
package_folder=${3:-}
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

# show_difference DEB_A DEB_B: the members of both packages, their files, and how they differ.
show_difference() {
    local deb
    for deb in "$1" "$2"; do
        echo "== $deb"
        ar tv "$deb"
        dpkg-deb --ctrl-tarfile "$deb" | tar tv --full-time
        dpkg-deb --fsys-tarfile "$deb" | tar tv --full-time
        rm -rf "$deb.files" && mkdir -p "$deb.files" && dpkg-deb -x "$deb" "$deb.files"
    done
    diff -r "$1.files" "$2.files" || true
}

# Why the build folder's package cannot stand for the checked-out commit, if it cannot.
build_folder_mismatch() {
    [[ -n $build_dir && -n $package_folder ]] || { echo "no build folder given"; return; }
    local debs=("$package_folder"/quindrel_*.deb)
    [[ -f ${debs[0]} ]] || { echo "no package in $package_folder"; return; }
    [[ -z $(git -C "$source_dir" status --porcelain) ]] ||
        { echo "the working tree has changes"; return; }
    local commit_time built_time
    commit_time=$(git -C "$source_dir" log -1 --format=%ct)
    built_time=$(sed -n 's/.*set(ENV{SOURCE_DATE_EPOCH} \([0-9]*\)).*/\1/p' \
        "$build_dir/CPackSourceDate.cmake" 2>/dev/null || true)
    [[ $built_time == "$commit_time" ]] ||
        { echo "$build_dir was configured at another commit"; return; }
}

mismatch=$(build_folder_mismatch)
if [[ -z $mismatch ]]; then
    debs=("$package_folder"/quindrel_*.deb)
    cp "${debs[0]}" "$work/build-folder.deb"
    build_package "$work/second/place/elsewhere"
    if cmp "$work/build-folder.deb" "$work/second/place/elsewhere.deb"; then
        echo "the same .deb from the build folder and from a clone elsewhere: $(basename "${debs[0]}")"
        exit 0
    fi
    show_difference "$work/build-folder.deb" "$work/second/place/elsewhere.deb"
    echo "the build folder's package differs from a clone's; two clones decide"
    build_package "$work/first/quindrel"
    first=$work/first/quindrel.deb
else
    echo "two clones are compared: $mismatch"
    build_package "$work/first/quindrel"
    build_package "$work/second/place/elsewhere"
    first=$work/first/quindrel.deb
fi
if cmp "$first" "$work/second/place/elsewhere.deb"; then
    echo "the same .deb from both clones: $(basename "$work"/first/quindrel/build/quindrel_*.deb)"
    exit 0
fi
show_difference "$first" "$work/second/place/elsewhere.deb"
echo "FAIL: the two clones' packages differ"
exit 1
