#!/bin/sh
# Installs what is missing, builds the release configuration and starts the program.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh --gui
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKVLG_TESTS=OFF
cmake --build build/release -j "$(nproc)"
exec build/release/src/app/kvLanguageEditor
