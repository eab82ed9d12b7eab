#!/bin/sh
# Installs the Debian packages that building, running and testing need; does nothing when all are present.
set -eu
# qt6-translations-l10n: Qt's own buttons and dialogs in the interface language; python3 runs the check of
# the folders' include direction; fp-compiler (Free Pascal) compiles the exported Pascal units in the tests. The rest checks an
# install as a desktop and a distribution see it (scripts/check-install.sh) and builds the package.
# libgettextpo-dev reads and writes PO files; gettext, translate-toolkit and Qt's lconvert (qt6-l10n-tools) prove
# in the tests that the peers' tools take the PO and XLIFF files kvlg writes. libnuspell-dev checks spelling
# with the Hunspell dictionaries; the English, German and Russian ones are the tests'. Qt's SQLite driver
# keeps the translation memory.
packages="cmake g++ make python3 fp-compiler qt6-base-dev qt6-base-dev-tools libgl-dev fonts-dejavu-core qt6-translations-l10n
          desktop-file-utils appstream shared-mime-info man-db groff dpkg-dev lintian
          libgettextpo-dev gettext translate-toolkit qt6-l10n-tools
          libnuspell-dev hunspell-en-us hunspell-de-de hunspell-ru libqt6sql6-sqlite"
[ "${1:-}" = "--bench" ] && packages="$packages libbenchmark-dev"
# The fuzz targets: clang with its sanitizer and libFuzzer runtimes.
[ "${1:-}" = "--fuzz" ] && packages="$packages clang libclang-rt-dev"
# Whole-process timing beside gettext's tools (scripts/compare-tools.sh).
[ "${1:-}" = "--compare" ] && packages="$packages hyperfine gettext time jq hunspell"
# Japanese interface texts need a font with its characters.
[ "${1:-}" = "--gui" ] && packages="$packages fonts-ipafont-gothic"
missing=""
for package in $packages; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="$missing $package"
done
[ -z "$missing" ] && exit 0
if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
echo "Installing:$missing"
$sudo apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
