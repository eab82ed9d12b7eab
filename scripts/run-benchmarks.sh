#!/bin/sh
# Installs what is missing, builds the benchmarks optimised and runs them; prints each budget at the end
# and exits non-zero when one is exceeded.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh --bench
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DKVLG_BENCH=ON -DKVLG_TESTS=OFF
cmake --build build/bench -j "$(nproc)"
exec build/bench/bench/bench_language "$@"
