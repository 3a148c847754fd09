#!/usr/bin/env bash
# Checks the Debian package as a distribution would take it:
#   - lintian, Debian's package checker, at its pedantic level: no error, no warning and no
#     hardening tag at any level (the informational and pedantic tags are printed);
#   - the build's flags ask for every protection dpkg-buildflags asks for on this release;
#   - hardening-check (devscripts) on both programs as the package installs them: every
#     protection it knows that the build's flags ask for is there (PIE, stack protector,
#     fortified functions, RELRO, immediate binding, control flow or branch protection), but
#     for the two below that it cannot see here;
#   - the package recommends the toolkit's translations, which the context menu's words need.
#
# usage: package_lintian_test.sh PACKAGE_FOLDER CXXFLAGS LDFLAGS PIE
#   PACKAGE_FOLDER made by make_test_package.sh; CXXFLAGS and LDFLAGS the build's compiler and
#   linker flags, in their order on the command line; PIE ON when it links position-independent
#   executables.
set -euo pipefail
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

debs=("$1"/quindrel_*.deb)
[[ ${#debs[@]} -eq 1 && -f ${debs[0]} ]] || { echo "FAIL: no single quindrel_*.deb in $1"; exit 1; }
deb=${debs[0]}
status=0

lintian_status=0
lintian --pedantic --display-experimental --display-info --tag-display-limit 0 \
    --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || lintian_status=$?
# lintian warns that it runs as root; that is not about the package.
grep -v 'running with root privileges' "$work/lintian.log" || true
if ((lintian_status != 0)); then
    echo "FAIL: lintian found errors or warnings (exit status $lintian_status)"
    status=1
fi
if grep -E '^[EWIPX]: [^ ]+: hardening-' "$work/lintian.log"; then
    echo "FAIL: lintian finds a protection missing (the hardening tags above)"
    status=1
fi

read -ra cxxflags <<<"$2"
read -ra ldflags <<<"$3"
pie=$4
# The linker's -z keywords among the link flags (-Wl,-z,relro,-z,now), in order.
z_keywords=()
for flag in "${ldflags[@]}"; do
    [[ $flag == -Wl,* ]] || continue
    IFS=, read -ra words <<<"${flag#-Wl,}"
    for ((i = 0; i + 1 < ${#words[@]}; i++)); do
        [[ ${words[i]} == -z ]] && z_keywords+=("${words[i + 1]}")
    done
done
one_of() { # WORD LIST... -> 0 when the word is in the list
    local word=$1 item
    shift
    for item in "$@"; do [[ $item == "$word" ]] && return 0; done
    return 1
}
last_of() { # PATTERN WORD... -> the last word that matches the extended regular expression
    local pattern=$1 found=
    shift
    for word in "$@"; do [[ $word =~ $pattern ]] && found=$word; done
    printf '%s' "$found"
}
fortify_level() { # FLAG... -> the _FORTIFY_SOURCE level the flags leave, 0 for none
    local last
    last=$(last_of '^-(D_FORTIFY_SOURCE(=[0-9]+)?|U_FORTIFY_SOURCE)$' "$@")
    [[ $last == -D_FORTIFY_SOURCE=* ]] && echo "${last#*=}" || echo 0
}
# Whether the build's flags ask for a protection, by hardening-check's name for it. The later of
# two opposite flags wins, as on the command line.
asks_for() {
    local last
    case $1 in
    pie) [[ $pie == ON ]] ;;
    stackprotector)
        last=$(last_of '^-f(no-)?stack-protector(-strong|-all|-explicit)?$' "${cxxflags[@]}")
        [[ -n $last && $last != -fno-stack-protector && $last != -fstack-protector-explicit ]]
        ;;
    fortify) (($(fortify_level "${cxxflags[@]}") > 0)) ;;
    relro) [[ $(last_of '^(no)?relro$' "${z_keywords[@]}") == relro ]] ;;
    bindnow) [[ $(last_of '^(now|lazy)$' "${z_keywords[@]}") == now ]] ;;
    # hardening-check looks for both marks that -fcf-protection=full (its default) gives.
    cfprotection) [[ $(last_of '^-fcf-protection(=.*)?$' "${cxxflags[@]}") =~ ^-fcf-protection(=full)?$ ]] ;;
    branchprotection)
        last=$(last_of '^-mbranch-protection=' "${cxxflags[@]}")
        [[ -n $last && $last != -mbranch-protection=none ]]
        ;;
    esac
}

# What dpkg-buildflags asks for on this release: its flags less those it gives with hardening
# off. The build's flags must ask for each (a fortification level at least as high).
for kind in CPPFLAGS CXXFLAGS LDFLAGS; do
    read -ra with <<<"$(dpkg-buildflags --get "$kind")"
    read -ra without <<<"$(DEB_BUILD_MAINT_OPTIONS=hardening=-all dpkg-buildflags --get "$kind")"
    for flag in "${with[@]}"; do
        one_of "$flag" "${without[@]}" && continue
        case $flag in
        -D_FORTIFY_SOURCE=*)
            (($(fortify_level "${cxxflags[@]}") >= ${flag#*=})) && continue ;;
        -Wl,*)
            missing=0
            IFS=, read -ra words <<<"${flag#-Wl,}"
            for ((i = 0; i + 1 < ${#words[@]}; i++)); do
                [[ ${words[i]} == -z ]] || continue
                one_of "${words[i + 1]}" "${z_keywords[@]}" || missing=1
            done
            ((missing == 0)) && continue
            ;;
        *) one_of "$flag" "${cxxflags[@]}" && continue ;;
        esac
        echo "FAIL: dpkg-buildflags asks for $flag ($kind), the build's flags do not"
        status=1
    done
done

# A protection that hardening-check finds marked in a program only when every object linked in
# has the mark, the C library's start files too, is left out where those files lack it (Debian
# 12's lack control flow protection; amd64's have no branch protection, an arm64 one): the marks
# are still in the project's own objects.
start_files=$(c++ -print-file-name=Scrt1.o)
start_file_notes=$(readelf -n "$start_files")
known=$(hardening-check --help 2>&1 || true) # it ends with status 1 after its help
asked=()
skip=()
for protection in pie stackprotector fortify relro bindnow cfprotection branchprotection; do
    # An older hardening-check does not know branch protection.
    grep -q -- "--no$protection\b" <<<"$known" || continue
    if ! asks_for "$protection"; then
        skip+=("--no$protection")
        continue
    fi
    case $protection in
    cfprotection) mark='x86 feature: IBT, SHSTK' ;;
    branchprotection) mark='AArch64 feature: BTI, PAC' ;;
    *) mark= ;;
    esac
    if [[ -n $mark ]] && ! grep -qF "$mark" <<<"$start_file_notes"; then
        echo "note: the build asks for $protection, but $start_files lacks it: not checked"
        skip+=("--no$protection")
        continue
    fi
    asked+=("$protection")
done
echo "the build's flags ask for: ${asked[*]}"
dpkg-deb -x "$deb" "$work/root"
for program in quindrel quindrel-convert; do
    program_skip=("${skip[@]}")
    # quindrel-convert's calls that fortification covers all have sizes the compiler proves
    # safe or only the running program knows (packaging/lintian-overrides): no checked call.
    # The window must show checked calls.
    [[ $program == quindrel-convert ]] && program_skip+=(--nofortify)
    if ! hardening-check "${program_skip[@]}" "$work/root/usr/bin/$program" >"$work/hardening.log" 2>&1; then
        cat "$work/hardening.log"
        echo "FAIL: hardening-check finds a protection missing in $program"
        status=1
    fi
done

recommends=$(dpkg-deb --field "$deb" Recommends)
if [[ ! ,$recommends, =~ ,\ *qt6-translations-l10n\ *, ]]; then
    echo "FAIL: the package does not recommend qt6-translations-l10n (Recommends: $recommends)"
    status=1
fi
exit "$status"
