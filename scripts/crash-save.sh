#!/bin/sh
# Kills kvlg import-text and kvlg set-header at random moments while they save a 100,000-word language,
# 20 times each, and checks after every kill that the target is byte for byte the old file or the complete
# new one (kvlg check, and a checksum against both).
#
#   sh scripts/crash-save.sh KVLG [KILLS [SEED]]
#
# A save writes a temporary file beside the target and renames it over the target. The one moment a kill
# leaves something behind is between Qt linking the finished temporary file into the folder and renaming it:
# then a complete copy stays beside the target under a temporary name. The target itself is never partial.
set -eu
kvlg="$1"
kills="${2:-20}"
seed="${3:-1}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

make_words() { # COUNT TEXT FILE: ID=text lines of texts 8 to 40 bytes long
    awk -v n="$1" -v t="$2" -v seed="$seed" 'BEGIN {
        srand(seed)
        for (i = 0; i < n; i++) {
            len = 8 + int(rand() * 33); text = t
            while (length(text) < len) text = text sprintf("%c", 97 + int(rand() * 26))
            printf "%d=%s\r\n", 100 + 2 * i, text
        }
    }' > "$3"
}

checksum() { cksum < "$1" | cut -d' ' -f1,2; }

# A random moment from 0 to the given number of seconds.
moment() { awk -v most="$1" -v seed="$seed" -v i="$2" 'BEGIN { srand(seed * 1000 + i); printf "%.4f", rand() * most }'; }

# The seconds one command takes to run to its end.
duration() {
    start=$(date +%s%N)
    "$@" >/dev/null
    end=$(date +%s%N)
    awk -v a="$start" -v b="$end" 'BEGIN { printf "%.4f", (b - a) / 1e9 }'
}

make_words 100000 "old " "$work/old.txt"
make_words 100000 "new " "$work/new.txt"
"$kvlg" import-text "$work/base.kvlg" "$work/old.txt" >/dev/null
old=$(checksum "$work/base.kvlg")

# kill_during NAME COMMAND...: the command changes "$work/target.kvlg" from the old file to the new one.
kill_during() {
    name="$1"
    shift
    cp "$work/base.kvlg" "$work/target.kvlg"
    "$@" >/dev/null
    new=$(checksum "$work/target.kvlg")
    cp "$work/base.kvlg" "$work/target.kvlg"
    took=$(duration "$@")
    i=0
    kept_old=0
    kept_new=0
    leftovers=0
    while [ "$i" -lt "$kills" ]; do
        i=$((i + 1))
        cp "$work/base.kvlg" "$work/target.kvlg"
        timeout -s KILL "$(moment "$took" "$i")" "$@" >/dev/null 2>&1 || true
        now=$(checksum "$work/target.kvlg")
        if ! "$kvlg" check "$work/target.kvlg" >/dev/null; then
            echo "$name, kill $i: the target is no valid language file"
            failures=$((failures + 1))
        elif [ "$now" = "$old" ]; then
            kept_old=$((kept_old + 1))
        elif [ "$now" = "$new" ]; then
            kept_new=$((kept_new + 1))
        else
            echo "$name, kill $i: the target is neither the old file nor the new one"
            failures=$((failures + 1))
        fi
        # A complete temporary copy left beside the target is the one leftover allowed.
        left=$(find "$work" -name 'target.kvlg?*' | wc -l)
        leftovers=$((leftovers + left))
        find "$work" -name 'target.kvlg?*' -exec rm -f {} +
    done
    echo "$name: $kills kills over ${took}s: old file kept $kept_old times, new file complete $kept_new times," \
        "a temporary copy left beside it $leftovers times"
}

kill_during "import-text" "$kvlg" import-text "$work/target.kvlg" "$work/new.txt"
kill_during "set-header" "$kvlg" set-header "$work/target.kvlg" --author "Someone else" --version 7
if [ "$failures" -gt 0 ]; then
    echo "$failures failed"
    exit 1
fi
echo "0 failed: every killed save left the old file or the complete new one"
