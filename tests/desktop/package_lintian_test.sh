#!/usr/bin/env bash
# Checks the Debian package as a distribution would take it:
#   - lintian, Debian's package checker, at its pedantic level: no error, no warning and no
#     hardening tag at any level (the informational and pedantic tags are printed);
#   - hardening-check (devscripts) on both programs as the package installs them: every
#     protection it knows (PIE, stack protector, fortified functions, RELRO, immediate binding,
#     control flow protection) present, but for the two below that it cannot see here;
#   - the package recommends the toolkit's translations, which the context menu's words need.
#
# usage: package_lintian_test.sh PACKAGE_FOLDER    (made by make_test_package.sh)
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

# Two protections hardening-check cannot see everywhere, left out where they cannot show:
#   - control flow protection is marked in a program only when every object linked in has it,
#     the C library's start files too; Debian 12's do not (its dpkg-buildflags does not ask for
#     it). -fcf-protection is still on: the marks are in the project's own objects;
#   - quindrel-convert's calls that fortification covers all have sizes the compiler proves
#     safe or only the running program knows (packaging/lintian-overrides): no checked call.
#     The window must show checked calls.
skip_cfi=()
start_files=$(c++ -print-file-name=Scrt1.o)
if ! readelf -n "$start_files" | grep -q 'x86 feature: IBT, SHSTK'; then
    echo "note: $start_files has no control flow protection: hardening-check does not ask for it"
    skip_cfi=(--nocfprotection)
fi
dpkg-deb -x "$deb" "$work/root"
for program in quindrel quindrel-convert; do
    skip=("${skip_cfi[@]}")
    [[ $program == quindrel-convert ]] && skip+=(--nofortify)
    if ! hardening-check "${skip[@]}" "$work/root/usr/bin/$program" >"$work/hardening.log" 2>&1; then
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
