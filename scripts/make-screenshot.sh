#!/bin/sh
# Starts the real editor under Xvfb with a small German language and its English default language, in the
# given interface language, listed by ID (default English: Default.kvlg; German.kvlg, Russian.kvlg, Japanese.kvlg), and
# captures the window into the given picture (default docs/screenshot.png, used by the README).
#
#   sh scripts/make-screenshot.sh [INTERFACE.kvlg [OUT.png]]
set -eu
cd "$(dirname "$0")/.."
interface="${1:-Default.kvlg}"
out="${2:-docs/screenshot.png}"
sh scripts/install-deps.sh --gui
for package in xvfb imagemagick xauth xdotool; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing="${missing:-} $package"
done
if [ -n "${missing:-}" ]; then
    if [ "$(id -u)" -eq 0 ]; then sudo=""; else sudo="sudo"; fi
    $sudo apt-get update -qq
    # shellcheck disable=SC2086
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing
fi
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKVLG_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
kvlg=build/release/src/tools/kvlg
printf '%s\r\n' 100=File "101=Add new word" "102=Delete word" 103=Exit "104=Change language" \
    "105=Create new language" "106=Open language file" "107=Save to language file" > "$work/en.txt"
printf '100=Datei\r\n101=Neues Wort hinzuf\374gen\r\n102=Wort l\366schen\r\n103=Beenden.\r\n104=Sprache wechseln\r\n' \
    > "$work/de.txt"
"$kvlg" import-text "$work/Default.kvlg" "$work/en.txt" >/dev/null
"$kvlg" import-text "$work/German.kvlg" "$work/de.txt" >/dev/null
"$kvlg" set-header "$work/German.kvlg" --english-name German --national-name Deutsch --author Kestrilo \
    --comments https://kestrilo.example/ --version 1 --lang-id 1031 --guid "{5E1C0A7D-2B4F-4C61-9A3E-7D2F8B6C1E04}" \
    --icon resources/flags/de.ico

# The settings of a user who chose that interface language and the list by ID (so that the missing words
# show at their places); the window keeps its own placement.
mkdir -p "$work/config/Kestrilo"
cat > "$work/config/Kestrilo/kvLanguageEditor.conf" <<SETTINGS
[General]
LanguageFile=$(pwd)/build/release/src/app/Languages/$interface
ListOrder=1
SETTINGS

Xvfb :73 -screen 0 1280x800x24 >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY=:73 XDG_CONFIG_HOME="$work/config" build/release/src/app/kvLanguageEditor "$work/German.kvlg" \
    >/dev/null 2>&1 &
editor=$!
sleep 3
DISPLAY=:73 xdotool key Down Down # the selection on the third word, from the list that has the focus
sleep 1
mkdir -p "$(dirname "$out")"
window=$(DISPLAY=:73 xdotool search --pid "$editor" --onlyvisible | head -n 1)
DISPLAY=:73 import -window "$window" "$out"
kill "$editor" "$xvfb"
echo "$out"
