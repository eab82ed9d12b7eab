#!/usr/bin/env python3
"""Builds translation-memory benchmark data from real interface texts: the messages of the message catalogues
installed on this system in as many languages as it takes, each English text beside its translation, until
the number of pairs asked for (each pair once).

    python3 scripts/make-memory-pairs.py PAIRS OUT.tmx OUT.csv

Writes the pairs as TMX 1.4b (what `kvlg memory import` reads) and as CSV rows lang,source,target (what
sqlite3's .import reads), the language as the tag of the catalogue's folder."""

import csv
import glob
import os
import subprocess
import sys
from xml.sax.saxutils import escape, quoteattr

sys.path.insert(0, os.path.dirname(__file__))
from importlib import import_module  # noqa: E402

real = import_module("make-real-texts")


def catalogue_pairs(folder):
    seen = set()
    for mo in sorted(glob.glob(f"{folder}/LC_MESSAGES/*.mo")):
        po = subprocess.run(["msgunfmt", "--no-wrap", mo], capture_output=True, text=True, errors="replace").stdout
        for source, target in real.pairs(po):
            if "\n" in source or "\n" in target or "\r" in source or "\r" in target or (source, target) in seen:
                continue
            if any(ord(c) < 32 and c != "\t" for c in source + target):
                continue
            seen.add((source, target))
            yield source, target


def main():
    wanted, tmx_out, csv_out = int(sys.argv[1]), sys.argv[2], sys.argv[3]
    folders = sorted(glob.glob("/usr/share/locale/*"), key=lambda f: -len(glob.glob(f"{f}/LC_MESSAGES/*.mo")))
    written = 0
    with open(tmx_out, "w", encoding="utf-8") as tmx, open(csv_out, "w", encoding="utf-8", newline="") as rows:
        out = csv.writer(rows)
        tmx.write('<?xml version="1.0" encoding="UTF-8"?>\n<tmx version="1.4">\n'
                  '<header creationtool="make-memory-pairs" creationtoolversion="1" datatype="plaintext" '
                  'segtype="sentence" adminlang="en" srclang="en" o-tmf="none"/>\n<body>\n')
        for folder in folders:
            lang = os.path.basename(folder).replace("_", "-")
            if lang.startswith("en"):
                continue
            for source, target in catalogue_pairs(folder):
                tmx.write(f'<tu><tuv xml:lang="en"><seg>{escape(source)}</seg></tuv>'
                          f'<tuv xml:lang={quoteattr(lang)}><seg>{escape(target)}</seg></tuv></tu>\n')
                out.writerow([lang, source, target])
                written += 1
                if written == wanted:
                    break
            if written == wanted:
                break
        tmx.write("</body>\n</tmx>\n")
    print(f"{written} pairs", file=sys.stderr)


main()
