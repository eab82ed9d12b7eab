#!/bin/sh
# Builds the libFuzzer targets with clang and runs each for the given number of seconds (default 600) over
# its kept corpus in fuzz/corpus/<target>; new inputs go to fuzz/corpus-work/<target>, and an input that
# finds a fault is written to the current folder (keep it as a test).
#
#   sh scripts/run-fuzzer.sh [SECONDS [TARGET...]]
#
# Targets: language (the three readers, text import), files (load with the default table, save, read
# back), list (the language list of a folder), icon (Qt's ICO reader on icons that pass the check), merge
# (import into a language with words), codec (every encoding both ways, Qt's and the system's converters),
# pascal (the constants unit), numbers (ParseInteger, ParseUnsigned, HexToInt against their rules),
# settings (the settings store on a fuzzed INI file), checks (the checks of a word against its reference,
# UTF-8 word texts converted to a character set).
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh --fuzz
seconds="${1:-600}"
[ $# -gt 0 ] && shift
[ $# -gt 0 ] || set -- language files list icon merge codec pascal numbers settings checks
CXX=clang++ cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKVLG_FUZZ=ON -DKVLG_TESTS=OFF >/dev/null
for target in "$@"; do
    cmake --build build/fuzz -j "$(nproc)" --target "fuzz_$target"
done
export QT_QPA_PLATFORM=offscreen
status=0
for target in "$@"; do
    mkdir -p "fuzz/corpus-work/$target"
    log="fuzz/corpus-work/$target.log"
    if build/fuzz/fuzz/"fuzz_$target" -max_total_time="$seconds" -max_len=65536 -print_final_stats=1 \
        "fuzz/corpus-work/$target" "fuzz/corpus/$target" >"$log" 2>&1; then
        echo "fuzz_$target: $(grep -E '^stat::number_of_executed_units' "$log" | sed 's/.*: *//') runs in ${seconds}s, no fault"
    else
        echo "fuzz_$target: FAULT (the input is in the current folder)"
        grep -E '==ERROR|SUMMARY|Test unit written' "$log" || tail -n 30 "$log"
        status=1
    fi
done
exit $status
