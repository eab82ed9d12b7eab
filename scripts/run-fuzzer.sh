#!/bin/sh
# Builds the libFuzzer target with clang and runs it for the given number of seconds (default 600) over
# the seed inputs in fuzz/corpus. Inputs that crash are written to the current folder.
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh
command -v clang++ >/dev/null || { sudo=""; [ "$(id -u)" -eq 0 ] || sudo=sudo; $sudo apt-get install -y -qq clang libclang-rt-dev; }
CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVLG_FUZZ=ON -DKVLG_TESTS=OFF
cmake --build build/fuzz -j "$(nproc)" --target fuzz_language
mkdir -p fuzz/corpus-work
exec build/fuzz/fuzz/fuzz_language -max_total_time="${1:-600}" -max_len=4096 fuzz/corpus-work fuzz/corpus
