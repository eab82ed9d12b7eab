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
# A translation memory of a million real pairs from the message catalogues installed here, made once.
memory="build/bench/memory.sqlite"
if [ ! -s "$memory" ]; then
    python3 scripts/make-memory-pairs.py 1000000 build/bench/memory.tmx build/bench/memory.csv
    build/bench/src/tools/kvlg --memory "$memory" memory import build/bench/memory.tmx
fi
KV_BENCH_MEMORY="$memory" build/bench/bench/bench_memory --benchmark_repetitions=5 "$@" || status=1
exit $status
