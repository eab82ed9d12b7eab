#!/bin/sh
# Builds the Debian package of a build and checks it as a distribution would: lintian finds no error and no
# warning.
#
#   sh scripts/check-package.sh BUILD_DIR
set -eu
cd "$(dirname "$0")/.."
build="$1"
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >/dev/null)
package=$(ls "$out"/*.deb)
# lintian says on standard error that it runs as root; the tags are what counts.
lintian --fail-on error,warning "$package" 2>/dev/null
echo "lintian: no error and no warning in $(basename "$package")"
