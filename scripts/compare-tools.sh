#!/bin/sh
# Times kvlg as a user feels it, the whole process, beside tools that do comparable work on the same data:
# import-text beside msgfmt (the same entries as a .po file) and cp, export-text beside msgunfmt and cp,
# check (the header and the index) beside cat and dd, the same commands on the file beside a Default.kvlg, lint (two loads and the checks of every word) beside check; and on real interface
# texts (the German message catalogues installed here, scripts/make-real-texts.py) lint beside export-text and
# gettext's msgfmt --check-format, export-po and import-po beside msgcat and msgfmt of the same PO, and the
# XLIFF commands beside the text export and import, the spelling check beside hunspell. Prints the medians of hyperfine, their ratios, the peak memory of each kvlg
# command and whether each budget holds; exits non-zero when one does not.
#
#   sh scripts/compare-tools.sh [WORDS...]     (default: 1000000 10000000)
#
# The first size is compared with the other tools; each further size is compared with the first (the cost
# must grow with the work, not faster).
set -eu
cd "$(dirname "$0")/.."
sh scripts/install-deps.sh --compare
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKVLG_TESTS=OFF >/dev/null
cmake --build build/release -j "$(nproc)" --target kvlg
kvlg="$(pwd)/build/release/src/tools/kvlg"
[ $# -gt 0 ] || set -- 1000000 10000000
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0

# The same words as ID=text lines (CR LF) and as .po entries: ascending IDs, texts of 8 to 40 printable
# characters (no quote or backslash, which a .po file would escape).
make_data() {
    awk -v n="$1" -v txt="$2" -v po="$3" 'BEGIN {
        srand(1); id = 100
        printf "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n" > po
        for (i = 0; i < n; i++) {
            len = 8 + int(rand() * 33); text = ""
            for (j = 0; j < len; j++) { c = 32 + int(rand() * 95); if (c == 34 || c == 92) c = 95; text = text sprintf("%c", c) }
            printf "%d=%s\r\n", id, text > txt
            printf "msgid \"%d\"\nmsgstr \"%s\"\n\n", id, text > po
            id += 1 + int(rand() * 3)
        }
    }'
}

# hyperfine's median of one command, in seconds.
median() {
    hyperfine --style none --warmup 1 --min-runs "$runs" --export-json "$work/t.json" "$@" >/dev/null 2>&1
    jq '.results[0].median' "$work/t.json"
}

# Peak resident memory of one command, in bytes.
peak() {
    /usr/bin/time -f %M -o "$work/mem" "$@" >/dev/null 2>&1
    echo $(( $(cat "$work/mem") * 1024 ))
}

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
ms() { awk -v s="$1" 'BEGIN { printf "%.1f ms", s * 1000 }'; }
mib() { awk -v b="$1" 'BEGIN { printf "%.1f MiB", b / 1048576 }'; }

# Prints one comparison and checks it against its budget: at most `limit` times the other figure.
budget() {
    what="$1" ours="$2" theirs="$3" limit="$4"
    r="$(ratio "$ours" "$theirs")"
    if awk -v r="$r" -v l="$limit" 'BEGIN { exit !(r <= l) }'; then verdict="met"; else verdict="NOT MET"; status=1; fi
    printf '%-44s %8s (budget %sx): %s\n' "$what" "${r}x" "$limit" "$verdict"
}

# lint on real interface texts: English references beside German translations, as many words as asked.
real_texts() {
    real="$2/real"
    mkdir -p "$real/reference"
    for catalogue in /usr/share/locale/de/LC_MESSAGES/*.mo; do msgunfmt --no-wrap "$catalogue" 2>/dev/null || true; done |
        python3 scripts/make-real-texts.py "$1" "$real/english.txt" "$real/german.txt" "$real/german.po"
    "$kvlg" import-text "$real/reference/Default.kvlg" "$real/english.txt" --utf8 >/dev/null
    "$kvlg" import-text "$real/german.kvlg" "$real/german.txt" --utf8 >/dev/null
    real_lint=$(median --ignore-failure \
        "'$kvlg' lint '$real/german.kvlg' --reference '$real/reference/Default.kvlg' >/dev/null")
    real_export=$(median "'$kvlg' export-text '$real/german.kvlg' '$real/out.txt'")
    real_msgfmt=$(median --ignore-failure "msgfmt --check-format '$real/german.po' -o /dev/null 2>/dev/null")
    echo "real texts: lint $(ms "$real_lint"), export-text $(ms "$real_export"), msgfmt --check-format $(ms "$real_msgfmt")"
    budget "real texts: lint / msgfmt --check-format" "$real_lint" "$real_msgfmt" 0.1
    budget "real texts: lint / export-text" "$real_lint" "$real_export" 3
    # PO and XLIFF of the same language beside gettext's tools on the PO and beside the text files.
    runs=3
    "$kvlg" export-po "$real/german.kvlg" "$real/ours.po"
    "$kvlg" export-text "$real/german.kvlg" "$real/german-out.txt"
    export_po=$(median "'$kvlg' export-po '$real/german.kvlg' '$real/out.po'")
    msgcat_=$(median "msgcat '$real/ours.po' -o '$real/cat.po'")
    import_po=$(median --prepare "cp '$real/german.kvlg' '$real/in.kvlg'" "'$kvlg' import-po '$real/in.kvlg' '$real/ours.po'")
    msgfmt_po=$(median "msgfmt '$real/ours.po' -o /dev/null")
    export_xliff=$(median "'$kvlg' export-xliff '$real/german.kvlg' '$real/out.xlf'")
    "$kvlg" export-xliff "$real/german.kvlg" "$real/ours.xlf"
    import_xliff=$(median --prepare "cp '$real/german.kvlg' '$real/in.kvlg'" "'$kvlg' import-xliff '$real/in.kvlg' '$real/ours.xlf'")
    import_text=$(median --prepare "cp '$real/german.kvlg' '$real/in.kvlg'" "'$kvlg' import-text '$real/in.kvlg' '$real/german-out.txt'")
    cp "$real/german.kvlg" "$real/in.kvlg"
    import_po_peak=$(peak "$kvlg" import-po "$real/in.kvlg" "$real/ours.po")
    po_size=$(wc -c <"$real/ours.po")
    echo "export-po $(ms "$export_po"), msgcat $(ms "$msgcat_"), import-po $(ms "$import_po"), msgfmt $(ms "$msgfmt_po")"
    echo "export-xliff $(ms "$export_xliff"), import-xliff $(ms "$import_xliff"), import-text $(ms "$import_text")"
    budget "export-po / msgcat" "$export_po" "$msgcat_" 1
    budget "import-po / msgfmt -o /dev/null" "$import_po" "$msgfmt_po" 1.2
    budget "export-xliff / export-text" "$export_xliff" "$real_export" 3
    budget "import-xliff / import-text" "$import_xliff" "$import_text" 3
    budget "import-po peak memory / PO size" "$import_po_peak" "$po_size" 3
    # Spelling: every word checked with the German dictionary, beside hunspell listing the unknown words
    # of the same texts.
    if [ -f /usr/share/hunspell/de_DE.aff ] && command -v hunspell >/dev/null; then
        cut -d= -f2- "$real/german.txt" >"$real/german-texts.txt"
        runs=2
        spelling=$(median "'$kvlg' stats '$real/german.kvlg' --reference '$real/reference/Default.kvlg' --spelling --dictionary de_DE >/dev/null")
        hunspell_=$(median "hunspell -l -d de_DE '$real/german-texts.txt' >/dev/null")
        echo "stats --spelling $(ms "$spelling"), hunspell -l $(ms "$hunspell_")"
        budget "stats --spelling / hunspell -l" "$spelling" "$hunspell_" 1
    fi
    runs=10
    rm -rf "$real"
}

first=""
for words in "$@"; do
    d="$work/$words"
    mkdir -p "$d"
    echo "== $words words"
    make_data "$words" "$d/words.txt" "$d/words.po"
    "$kvlg" import-text "$d/words.kvlg" "$d/words.txt" >/dev/null
    # The reference for lint, in a folder of its own (a Default.kvlg beside words.kvlg would be loaded by
    # every command): other letters in every text, as a translation has, the same marks and spaces, and one
    # text in a hundred ending in "!", so that lint has a problem to report in one word of a hundred.
    awk '{ i = index($0, "="); t = substr($0, i + 1); if (NR % 100 == 0) sub(/\r$/, "!\r", t); print substr($0, 1, i) t }' \
        "$d/words.txt" | tr 'a-yA-Y' 'b-zB-Z' >"$d/reference.txt"
    mkdir -p "$d/reference"
    "$kvlg" import-text "$d/reference/Default.kvlg" "$d/reference.txt" >/dev/null
    text_size=$(wc -c <"$d/words.txt")
    echo "text $(mib "$text_size"), language file $(mib "$(wc -c <"$d/words.kvlg")")"
    runs=10
    [ "$words" -gt 2000000 ] && runs=3

    import=$(median --prepare "rm -f '$d/out.kvlg'" "'$kvlg' import-text '$d/out.kvlg' '$d/words.txt'")
    export=$(median "'$kvlg' export-text '$d/words.kvlg' '$d/out.txt'")
    check=$(median "'$kvlg' check '$d/words.kvlg'")
    lint=$(median --ignore-failure \
        "'$kvlg' lint '$d/words.kvlg' --reference '$d/reference/Default.kvlg' >/dev/null") # exit 1: problems
    copy=$(median "cp '$d/words.txt' '$d/copy.txt'")
    cat_=$(median "cat '$d/words.kvlg' >/dev/null")
    rm -f "$d/out.kvlg"
    import_peak=$(peak "$kvlg" import-text "$d/out.kvlg" "$d/words.txt")
    export_peak=$(peak "$kvlg" export-text "$d/words.kvlg" "$d/out.txt")
    check_peak=$(peak "$kvlg" check "$d/words.kvlg")
    echo "kvlg import-text $(ms "$import"), export-text $(ms "$export"), check $(ms "$check"), lint $(ms "$lint")"
    echo "cp of the text $(ms "$copy"), cat of the file $(ms "$cat_")"
    echo "peak memory: import $(mib "$import_peak"), export $(mib "$export_peak"), check $(mib "$check_peak")"
    budget "import-text / cp" "$import" "$copy" 3
    budget "export-text / cp" "$export" "$copy" 3
    budget "check / cat" "$check" "$cat_" 3
    budget "lint / check" "$lint" "$check" 3
    budget "import peak memory / text size" "$import_peak" "$text_size" 2
    # check reads the header and the index, not the texts: beside reading the file once through a small buffer.
    dd_=$(median "dd if='$d/words.kvlg' of=/dev/null bs=128K")
    echo "dd of the file $(ms "$dd_")"
    budget "check / dd" "$check" "$dd_" 2
    # The second layout: the file beside a Default.kvlg, which the commands that do not compare must not read.
    mkdir -p "$d/beside"
    cp "$d/words.kvlg" "$d/beside/words.kvlg"
    cp "$d/reference/Default.kvlg" "$d/beside/Default.kvlg"
    beside_check=$(median "'$kvlg' check '$d/beside/words.kvlg'")
    beside_export=$(median "'$kvlg' export-text '$d/beside/words.kvlg' '$d/out.txt'")
    beside_import=$(median --prepare "cp '$d/words.kvlg' '$d/beside/in.kvlg'" \
        "'$kvlg' import-text '$d/beside/in.kvlg' '$d/words.txt'")
    echo "beside a Default.kvlg: check $(ms "$beside_check"), export-text $(ms "$beside_export"), import-text $(ms "$beside_import")"
    budget "check beside a reference / dd" "$beside_check" "$dd_" 2
    budget "export-text beside a reference / alone" "$beside_export" "$export" 1.2

    if [ -z "$first" ]; then
        first="$words"
        first_import=$import first_export=$export first_check=$check
        echo "random texts: lint / export-text $(ratio "$lint" "$export")x"
        real_texts "$words" "$d"
        msgfmt_=$(median "msgfmt '$d/words.po' -o '$d/words.mo'")
        msgfmt "$d/words.po" -o "$d/words.mo"
        msgunfmt_=$(median "msgunfmt '$d/words.mo' -o '$d/out.po'")
        echo "msgfmt $(ms "$msgfmt_"), msgunfmt $(ms "$msgunfmt_")"
        budget "import-text / msgfmt" "$import" "$msgfmt_" 0.03
        budget "export-text / msgunfmt" "$export" "$msgunfmt_" 0.03
    else
        budget "import-text at $words / at $first" "$import" "$first_import" 12
        budget "export-text at $words / at $first" "$export" "$first_export" 12
        budget "check at $words / at $first" "$check" "$first_check" 12
    fi
    rm -rf "$d"
done
exit $status
