#!/bin/sh
# Installs what is missing, builds the benchmarks optimised and runs them; prints each budget at the end
# and exits non-zero when one is exceeded.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh --bench
cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DKVLG_BENCH=ON -DKVLG_TESTS=OFF
cmake --build build/bench -j "$(nproc)"
# Each benchmark runs five times and the budgets compare the fastest runs; later arguments override this.
status=0
build/bench/bench/bench_language --benchmark_repetitions=5 "$@" || status=1
build/bench/bench/bench_list_box --benchmark_repetitions=5 "$@" || status=1
build/bench/bench/bench_editor --benchmark_repetitions=5 "$@" || status=1
exit $status
