#!/usr/bin/env bash
# Makes sure that what the build needs is there:
#   install-deps.sh run         what building and running the program need
#   install-deps.sh run test    that and what the tests need
# With apt-get and dpkg-query (Debian and the systems made from it), it installs the packages of
# the lists tools/debian-packages-LIST.txt that are not installed yet; quick when all of them
# are: it only asks dpkg.
# Without them (Fedora, Arch, ...) it installs nothing: it asks the shell, pkg-config and CMake
# (find_package in a small configure) whether what the build needs is found and, when something
# is not, names it in one line and exits with status 1. The programs that only tests run
# (Xvfb, valgrind, lintian, ...) are the configure step's to check: it names each one missing
# and the tests that then do not run (tests/CMakeLists.txt).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
lists=("${@:-run}")
for list in "${lists[@]}"; do
    if [[ ! -f "$here/debian-packages-$list.txt" ]]; then
        echo "install-deps.sh: no list named $list (run, test)" >&2
        exit 2
    fi
done

if command -v apt-get >/dev/null && command -v dpkg-query >/dev/null; then
    wanted=()
    for list in "${lists[@]}"; do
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
    exit 0
fi

# No apt: the build's own questions, asked the way the build asks them.
with_tests=false
for list in "${lists[@]}"; do
    [[ $list == test ]] && with_tests=true
done
missing=()
for program in cmake ninja pkg-config "${CXX:-c++}"; do
    command -v "$program" >/dev/null || missing+=("the program $program")
done
modules=(xcb x11 dbus-1 wayland-client)
$with_tests && modules+=(xcb-damage)
if command -v pkg-config >/dev/null; then
    for module in "${modules[@]}"; do
        pkg-config --exists "$module" || missing+=("the pkg-config module $module")
    done
fi
# A font for the window's Chinese text.
if ! command -v fc-list >/dev/null; then
    missing+=("the program fc-list (fontconfig)")
elif ! fc-list -q :lang=zh-cn; then
    missing+=("a font for Simplified Chinese (fc-list :lang=zh-cn finds none)")
fi
if command -v cmake >/dev/null && command -v "${CXX:-c++}" >/dev/null; then
    probe=$(mktemp -d)
    trap 'rm -rf "$probe"' EXIT
    cat >"$probe/CMakeLists.txt" <<'CMAKE'
cmake_minimum_required(VERSION 3.25)
project(quindrel_needs LANGUAGES CXX)
set(missing)
set(qt_components Core Gui Widgets)
if(WITH_TESTS)
    list(APPEND qt_components Test)
endif()
foreach(component IN LISTS qt_components)
    find_package(Qt6 6.4 QUIET COMPONENTS ${component})
    if(NOT Qt6${component}_FOUND)
        list(APPEND missing "the CMake package Qt6${component} (6.4 or later)")
    endif()
endforeach()
if(WITH_TESTS)
    find_package(GTest QUIET)
    if(NOT GTest_FOUND)
        list(APPEND missing "the CMake package GTest (with GMock)")
    endif()
    find_package(benchmark QUIET)
    if(NOT benchmark_FOUND)
        list(APPEND missing "the CMake package benchmark")
    endif()
    foreach(library IN ITEMS mpfr gmp)
        find_library(library_${library} ${library})
        if(NOT library_${library})
            list(APPEND missing "the library ${library}")
        endif()
    endforeach()
endif()
list(JOIN missing "; " missing)
file(WRITE ${CMAKE_BINARY_DIR}/missing.txt "${missing}")
CMAKE
    if cmake -S "$probe" -B "$probe/build" -DWITH_TESTS=$with_tests >"$probe/log" 2>&1; then
        found=$(cat "$probe/build/missing.txt")
        [[ -z $found ]] || missing+=("$found")
    else
        missing+=("a working C++ compiler for CMake (${CXX:-c++}): cmake says $(grep -m1 -E 'Error|error' "$probe/log" || echo 'it fails')")
    fi
fi
if ((${#missing[@]})); then
    joined=$(printf '%s; ' "${missing[@]}")
    echo "install-deps.sh: no apt-get here, and the build does not find ${joined%; }: install what is missing with the system's package manager" >&2
    exit 1
fi
