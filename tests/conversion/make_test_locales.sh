#!/usr/bin/env bash
# Makes the locales the batch tool's and the window's tests use in a folder for LOCPATH, once:
# a comma as decimal separator (de_DE.UTF-8), Persian (fa_IR.UTF-8, written right to left) and
# Persian with the Arabic decimal separator, two bytes long (fa_IR.UTF-8@separator, from
# fa_IR_separator.locale here: no locale of glibc's has a separator of several bytes). Locales
# already in the folder are kept. The folder gets its own copies whatever the system has: with
# LOCPATH set, glibc still looks in the system's folder (/usr/lib/locale, which locales-all
# fills) after it, so a locale that loads is not yet one in the folder. Run by CTest as the
# fixture "test_locales" before the tests that need them.
#   make_test_locales.sh FOLDER
# Exit status 0 when all are there, 1 when one cannot be made (localedef, or the package locales
# that holds its sources, is missing).
set -uo pipefail
folder=${1:?usage: make_test_locales.sh FOLDER}
here=$(cd "$(dirname "$0")" && pwd)
mkdir -p "$folder" || { echo "cannot make the folder $folder" >&2; exit 1; }

# Whether FOLDER holds the locale (each is moved in whole, never half-made) and glibc loads it
# with the decimal point the tests rely on, when one is given.
loads() { # NAME [DECIMAL-POINT]
    [[ -f $folder/$1/LC_CTYPE && -f $folder/$1/LC_NUMERIC ]] || return 1
    local answer
    answer=$(LOCPATH=$folder LC_ALL=$1 locale charmap decimal_point 2>/dev/null) || return 1
    [[ ${answer%%$'\n'*} == UTF-8 && (-z ${2:-} || ${answer#*$'\n'} == "$2") ]]
}

# name | the source localedef reads | the decimal point the tests rely on
for entry in "de_DE.UTF-8|de_DE|," "fa_IR.UTF-8|fa_IR|" \
    "fa_IR.UTF-8@separator|$here/fa_IR_separator.locale|٫"; do
    IFS='|' read -r name source point <<<"$entry"
    loads "$name" "$point" && continue
    # Made beside the folder's entries and moved in whole, so that a run beside this one never
    # sees half a locale.
    part=$(mktemp -d "$folder/.making-$name.XXXXXX") || exit 1
    if ! localedef -i "$source" -f UTF-8 "$part/$name" 2>"$part/errors"; then
        echo "cannot make the locale $name with localedef: $(head -n 1 "$part/errors")" >&2
        rm -rf "$part"
        exit 1
    fi
    rm -rf "${folder:?}/$name"
    mv "$part/$name" "$folder/" 2>/dev/null || loads "$name" "$point" ||
        { echo "cannot move the locale $name into $folder" >&2; rm -rf "$part"; exit 1; }
    rm -rf "$part"
    loads "$name" "$point" || { echo "the locale $name made in $folder does not load" >&2; exit 1; }
done
echo "test locales ready in $folder"
