#!/bin/sh
# What the memory saves a translator of a program's new version, its memory filled from the translation
# of an earlier version: GCC 11 and 12, their preprocessor, GTK 2 and 3 (messages and properties), GnuPG 1
# and 2, all German, from Debian's packages (downloaded, taken apart in a scratch folder, not installed).
#     sh scripts/measure-typing-versions.sh KVLG [--new]
set -eu
kvlg=$(realpath "$1")
shift
here=$(dirname "$0")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && apt-get download gcc-11-locales gcc-12-locales libgtk2.0-common libgtk-3-common gnupg1-l10n gnupg-l10n >/dev/null 2>&1)
for deb in "$work"/*.deb; do dpkg-deb -x "$deb" "$work/x"; done
de="$work/x/usr/share/locale/de/LC_MESSAGES"
for pair in "$de/gcc-12.mo $de/gcc-11.mo" "$de/cpplib-12.mo $de/cpplib-11.mo" "$de/gtk30.mo $de/gtk20.mo" \
    "$de/gtk30-properties.mo $de/gtk20-properties.mo" "$de/gnupg2.mo $de/gnupg1.mo"; do
    # shellcheck disable=SC2086
    python3 "$here/measure-typing.py" "$kvlg" $pair "$@" | tail -1 | sed 's|^.*/||'
done
