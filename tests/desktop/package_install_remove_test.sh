#!/usr/bin/env bash
# Installs the Debian package on this machine with apt-get (which checks its computed
# dependencies against the installed system), checks the installed files, then removes and
# purges it and checks that nothing of it is left.
#
# usage: package_install_remove_test.sh PACKAGE_FOLDER DESKTOP_ID ICON_SIZES...
#        (PACKAGE_FOLDER made by make_test_package.sh)
# Exits 77 (skipped) when it cannot install packages here: not root, or a package named
# quindrel is installed already (which it must not replace).
set -euo pipefail
package_folder=$1
desktop_id=$2
shift 2
icon_sizes=("$@")

if [[ $(id -u) -ne 0 ]]; then
    echo "SKIP: installing a package needs root"
    exit 77
fi

# One package test at a time on this machine, whichever build folder runs it.
exec 9>/tmp/quindrel-package-test.lock
flock -w 600 9

package_state() { dpkg-query -W -f='${db:Status-Status}' quindrel 2>/dev/null || true; }
if [[ -n $(package_state) && $(package_state) != not-installed ]]; then
    echo "SKIP: a quindrel package is installed on this machine already"
    exit 77
fi

work=$(mktemp -d)
installed=0
cleanup() {
    if ((installed)); then
        dpkg --purge quindrel >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    exit 1
}

debs=("$package_folder"/quindrel_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || fail "no single quindrel_*.deb in $package_folder"
deb=${debs[0]}
echo "package: $(basename "$deb")"

# The dependencies come from dpkg-shlibdeps: the package that holds each library the programs
# link, under whatever name this release gives it (libqt6core6t64 on Debian 13).
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
depended=$(tr ',|' '\n\n' <<<"$depends" | sed -e 's/^ *//' -e 's/[ (].*//')
owner_of() { # library path -> the package that holds it (dpkg lists it under /lib or /usr/lib)
    local path=$1 candidate
    for candidate in "$path" "/usr${path#/usr}" "${path#/usr}" "$(realpath "$path")"; do
        dpkg-query -S "$candidate" 2>/dev/null | sed -n '1s/[:,].*//p' | grep . && return
    done
    return 1
}
dpkg-deb -x "$deb" "$work/unpacked"
for program in quindrel quindrel-convert; do
    binary=$work/unpacked/usr/bin/$program
    resolved=$(ldd "$binary")
    mapfile -t needed < <(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
    ((${#needed[@]})) || fail "$program needs no library: readelf cannot read it"
    for library in "${needed[@]}"; do
        path=$(awk -v name="$library" '$1 == name && $3 ~ /^\// { print $3 }' <<<"$resolved")
        [[ -n $path ]] || fail "$program needs $library, which is not found here"
        owner=$(owner_of "$path") || fail "no package holds $path ($library, needed by $program)"
        grep -qxF "$owner" <<<"$depended" || fail "Depends does not name $owner, which holds $library"
    done
done
echo "Depends names the package of each library the programs need"

expected=(
    /usr/bin/quindrel
    /usr/bin/quindrel-convert
    "/usr/share/applications/$desktop_id.desktop"
    "/usr/share/metainfo/$desktop_id.metainfo.xml"
    /usr/share/man/man1/quindrel.1.gz
    /usr/share/man/man1/quindrel-convert.1.gz
    /usr/share/doc/quindrel/copyright
    /usr/share/doc/quindrel/changelog.gz
    /usr/share/lintian/overrides/quindrel
)
for size in "${icon_sizes[@]}"; do
    expected+=("/usr/share/icons/hicolor/${size}x${size}/apps/quindrel.png")
done

mapfile -t packaged < <(dpkg-deb --fsys-tarfile "$deb" | tar -t | sed -e 's|^\./|/|' -e 's|/$||')
for file in "${expected[@]}"; do
    grep -qxF -- "$file" <<<"$(printf '%s\n' "${packaged[@]}")" || fail "the package lacks $file"
    [[ ! -e $file ]] || fail "$file exists before the package is installed"
done

installed=1
DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    -o DPkg::Lock::Timeout=300 "$deb" >"$work/install.log" 2>&1 ||
    { cat "$work/install.log"; fail "apt-get could not install the package"; }
[[ $(package_state) == installed ]] ||
    fail "dpkg does not list quindrel as installed"

for file in "${expected[@]}"; do
    [[ -f $file ]] || fail "$file is not installed"
done
[[ -x /usr/bin/quindrel && -x /usr/bin/quindrel-convert ]] || fail "the programs are not executable"
[[ $(LC_ALL=C /usr/bin/quindrel-convert c2f 100) == 212 ]] || fail "the installed quindrel-convert does not convert"
desktop-file-validate "/usr/share/applications/$desktop_id.desktop" ||
    fail "the installed menu entry is not valid"
appstreamcli validate --no-net "/usr/share/metainfo/$desktop_id.metainfo.xml" >/dev/null ||
    fail "the installed AppStream file is not valid"
[[ $(man -w quindrel-convert) == /usr/share/man/man1/quindrel-convert.1.gz ]] ||
    fail "man does not find the installed page of quindrel-convert"

# The menu entry's Exec and Icon name what the package installed.
exec_line=$(sed -n 's/^Exec=//p' "/usr/share/applications/$desktop_id.desktop")
icon_name=$(sed -n 's/^Icon=//p' "/usr/share/applications/$desktop_id.desktop")
[[ $(command -v "${exec_line%% *}") == /usr/bin/quindrel ]] || fail "Exec=$exec_line is not the installed program"
[[ -f /usr/share/icons/hicolor/32x32/apps/$icon_name.png ]] || fail "Icon=$icon_name is not in the icon theme"

DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq -o DPkg::Lock::Timeout=300 quindrel \
    >"$work/remove.log" 2>&1 || { cat "$work/remove.log"; fail "apt-get could not remove the package"; }
for file in "${expected[@]}"; do
    [[ ! -e $file ]] || fail "$file is left after removing the package"
done
# A package without configuration files leaves nothing to purge; one that has them would
# stay listed as config-files until purged.
if [[ $(package_state) == config-files ]]; then
    dpkg --purge quindrel >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "dpkg could not purge the package"; }
fi
installed=0
[[ -z $(package_state) || $(package_state) == not-installed ]] ||
    fail "dpkg still lists quindrel after purging it: $(package_state)"
echo "ok: built, installed, checked, removed and purged $(basename "$deb")"
