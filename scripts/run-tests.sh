#!/bin/sh
# Installs what is missing, checks that the source folders include each other in one direction only
# (scripts/check-include-direction.sh), builds everything with AddressSanitizer and UndefinedBehaviorSanitizer, and
# runs every test; then checks an install (scripts/check-install.sh) and the Debian package with lintian
# (scripts/check-package.sh), kills kvlg in the middle of saves
# (scripts/crash-save.sh) and runs each fuzz target for 30 seconds over its kept corpus. Any sanitizer
# finding fails the run.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
sh scripts/check-include-direction.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DKVLG_SANITIZE=ON
cmake --build build/test -j "$(nproc)"
ctest --test-dir build/test --output-on-failure -j "$(nproc)"
sh scripts/check-install.sh build/test
sh scripts/check-package.sh build/test
sh scripts/crash-save.sh build/test/src/tools/kvlg
sh scripts/run-fuzzer.sh 30
