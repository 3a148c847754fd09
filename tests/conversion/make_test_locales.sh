#!/usr/bin/env bash
# Makes the locales the batch tool's tests use (a comma as decimal separator, de_DE.UTF-8, and
# a separator of several bytes, fa_IR.UTF-8) in a folder for LOCPATH, once: locales already
# in the folder are kept. The folder gets its own copies whatever the system has: with LOCPATH
# set, glibc still looks in the system's folder (/usr/lib/locale, which locales-all fills) after
# it, so a locale that loads is not yet one in the folder. Run by CTest as the fixture
# "test_locales" before the tests that need them.
#   make_test_locales.sh FOLDER
# Exit status 0 when both locales are there, 1 when one cannot be made (localedef, or the
# package locales that holds its sources, is missing).
set -uo pipefail
folder=${1:?usage: make_test_locales.sh FOLDER}
mkdir -p "$folder" || { echo "cannot make the folder $folder" >&2; exit 1; }

# Whether FOLDER holds the locale (each is moved in whole, never half-made) and glibc loads it.
loads() {
    [[ -f $folder/$1/LC_CTYPE && -f $folder/$1/LC_NUMERIC ]] &&
        [[ $(LOCPATH=$folder LC_ALL=$1 locale charmap 2>/dev/null) == UTF-8 ]]
}

for name in de_DE fa_IR; do
    loads "$name.UTF-8" && continue
    # Made beside the folder's entries and moved in whole, so that a run beside this one never
    # sees half a locale.
    part=$(mktemp -d "$folder/.making-$name.XXXXXX") || exit 1
    if ! localedef -i "$name" -f UTF-8 "$part/$name.UTF-8" 2>"$part/errors"; then
        echo "cannot make the locale $name.UTF-8 with localedef: $(head -n 1 "$part/errors")" >&2
        rm -rf "$part"
        exit 1
    fi
    rm -rf "${folder:?}/$name.UTF-8"
    mv "$part/$name.UTF-8" "$folder/" 2>/dev/null || loads "$name.UTF-8" ||
        { echo "cannot move the locale $name.UTF-8 into $folder" >&2; rm -rf "$part"; exit 1; }
    rm -rf "$part"
    loads "$name.UTF-8" || { echo "the locale $name.UTF-8 made in $folder does not load" >&2; exit 1; }
done
echo "test locales ready in $folder"
