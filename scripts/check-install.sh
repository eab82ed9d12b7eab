#!/bin/sh
# Installs a build into a temporary prefix and checks what a desktop and a distribution rely on: the
# desktop entry and the metainfo validate, the MIME database built from the installed type knows .kvlg
# files by name and by their first bytes, both installed programs print the one version, the installed
# editor opens a file given on its command line, both manual pages render without a warning, and the bash
# completion and the manual page know every command and option of kvlg --help.
#
#   sh scripts/check-install.sh BUILD_DIR
set -eu
cd "$(dirname "$0")/.."
build="$1"
id=example.kestrilo.kvLanguageEditor
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null
failures=0
check() { # WHAT COMMAND...: runs the command, counts a failure
    what="$1"
    shift
    if "$@"; then echo "ok: $what"; else echo "FAILED: $what"; failures=$((failures + 1)); fi
}

check "desktop entry validates" desktop-file-validate "$prefix/share/applications/$id.desktop"
# Qt names the window's X11 class after the application (kvLanguageEditor), which the desktop matches.
check "desktop entry notifies start-up" grep -qx "StartupNotify=true" "$prefix/share/applications/$id.desktop"
check "desktop entry names the window's class" grep -qx "StartupWMClass=kvLanguageEditor" "$prefix/share/applications/$id.desktop"
check "metainfo validates" appstreamcli validate --no-net --pedantic "$prefix/share/metainfo/$id.metainfo.xml"
check "MIME database builds" sh -c "update-mime-database '$prefix/share/mime' 2>/dev/null"
check "*.kvlg is application/x-kvlg by name" grep -q "application/x-kvlg:\*\.kvlg" "$prefix/share/mime/globs2"
check "KLGF is application/x-kvlg by content" sh -c "grep -aq 'application/x-kvlg' '$prefix/share/mime/magic' && grep -aq 'KLGF' '$prefix/share/mime/magic'"
for size in 16 32 48 64 128 256; do
    check "icon ${size}x$size" test -s "$prefix/share/icons/hicolor/${size}x$size/apps/$id.png"
done
check "scalable icon" test -s "$prefix/share/icons/hicolor/scalable/apps/$id.svg"
check "bash completion" test -s "$prefix/share/bash-completion/completions/kvlg"
check "licence" test -s "$prefix/share/doc/kvlanguageeditor/LICENSE"
check "machine-readable copyright" grep -q "^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" "$prefix/share/doc/kvlanguageeditor/copyright"
check "changelog" gzip -t "$prefix/share/doc/kvlanguageeditor/changelog.gz"

version=$(sed -n 's/^project(kvLanguageEditor VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
check "kvlg --version" test "$("$prefix/bin/kvlg" --version)" = "kvlg $version (MIT licence)"
check "kvLanguageEditor --version" test "$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/kvLanguageEditor" --version)" = \
    "kvLanguageEditor $version (MIT licence)"

printf '1=one\r\n2=two\r\n' > "$prefix/words.txt"
"$prefix/bin/kvlg" import-text "$prefix/de.kvlg" "$prefix/words.txt" >/dev/null
check "kvlg finds the installed languages" test "$("$prefix/bin/kvlg" list "$prefix/share/kvlanguageeditor/Languages" | wc -l)" -eq 4
report=$(QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$prefix/config" KVLANGUAGEEDITOR_REPORT_AND_QUIT=1 \
    timeout 60 "$prefix/bin/kvLanguageEditor" "$prefix/de.kvlg" 2>/dev/null || true)
check "the installed editor opens a file given to it" test "$(echo "$report" | sed -n 2p)" = "2 words"
check "the installed editor's title names the file" test "$(echo "$report" | sed -n 1p)" = "de.kvlg"

for page in kvlg kvLanguageEditor; do
    warnings=$(LC_ALL=C.UTF-8 MANROFFOPT="-ww" man -l "$prefix/share/man/man1/$page.1.gz" 2>&1 >/dev/null || echo "man failed")
    check "man page $page renders without warnings" test -z "$warnings"
done

# Every command and option that kvlg --help names is known to the bash completion and to the manual page.
help=$("$prefix/bin/kvlg" --help)
commands=$(echo "$help" | sed -n 's/^  kvlg \([a-z][a-z-]*\).*/\1/p' | sort -u)
options=$(echo "$help" | grep -o -- '--[a-z0-9-]*' | sort -u)
completion="$prefix/share/bash-completion/completions/kvlg"
manual=$(gzip -dc "$prefix/share/man/man1/kvlg.1.gz" | sed 's/\\-/-/g')
for command in $commands; do
    check "completion knows $command" grep -qw -- "$command" "$completion"
    check "manual page knows $command" sh -c "printf '%s\\n' \"\$1\" | grep -q -- \"kvlg $command\"" - "$manual"
done
for option in $options; do
    check "completion knows $option" grep -q -- "$option" "$completion"
    check "manual page knows $option" sh -c "printf '%s\\n' \"\$1\" | grep -q -- \"\$2\"" - "$manual" "$option"
done

if [ "$failures" -gt 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "0 failed: the install is complete"
