#!/bin/sh
# Builds the monkey test with the sanitizers and runs it for N random user actions from SEED in the main
# window (offscreen); after every save the file read back must hold what the window holds.
#
#   sh scripts/run-monkey.sh [N [SEED]]      (default: 2000 actions from seed 1, as CI runs it)
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
cmake -S . -B build/test -DCMAKE_BUILD_TYPE=Debug -DKVLG_SANITIZE=ON >/dev/null
cmake --build build/test -j "$(nproc)" --target tst_monkey
KV_MONKEY_ACTIONS="${1:-2000}" KV_MONKEY_SEED="${2:-1}" QT_QPA_PLATFORM=offscreen QTEST_FUNCTION_TIMEOUT=2000000000 \
    ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS="suppressions=$(pwd)/tests/lsan.supp:print_suppressions=0" \
    build/test/tests/tst_monkey -silent
