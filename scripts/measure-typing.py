#!/usr/bin/env python3
"""Measures what the translation memory saves a translator: of one real German message catalogue installed
here, 15 messages are taken as missing words; a memory is filled from the German catalogues of the other
programs installed here (the catalogue itself left out), and for each missing word the characters to type
are counted without the memory (the whole translation) and with it (the cheaper of typing it whole and of
taking a suggestion with Ctrl+N, two inputs, then editing it into the translation, one input a character
changed).

    python3 scripts/measure-typing.py KVLG [CATALOGUE [PATTERN]] [--new]   (default: coreutils, *)

CATALOGUE is a catalogue's name in the installed German catalogues or the path of a .mo file. PATTERN picks
the catalogues the memory is filled from, in the catalogue's folder or as paths: "*-15" for the other
catalogues of PostgreSQL 15 when the catalogue is one of them (the same project's translations, by the same
team); "/tmp/old/gcc-11.mo" for the translation of an earlier version of the same program when the
catalogue is "/tmp/new/gcc-12.mo" (both from Debian's gcc-11-locales and gcc-12-locales, taken apart with
"dpkg-deb -x"). With --new the 15 are taken from the messages whose English text the memory lacks: the words
a translator of the new version finds missing, where every unchanged one kept its translation."""

import glob
import os
import random
import subprocess
import sys
import tempfile
from xml.sax.saxutils import escape

sys.path.insert(0, os.path.dirname(__file__))
from importlib import import_module  # noqa: E402

real = import_module("make-real-texts")


def messages(mo):
    po = subprocess.run(["msgunfmt", "--no-wrap", mo], capture_output=True, text=True, errors="replace").stdout
    # Single lines of printable text, as interface words are.
    return [(s, t) for s, t in real.pairs(po) if len(s) <= 80 and all(c >= " " for c in s + t)]


def distance(a, b):
    row = list(range(len(b) + 1))
    for i, ca in enumerate(a, 1):
        diagonal, row[0] = row[0], i
        for j, cb in enumerate(b, 1):
            above = row[j]
            row[j] = min(above + 1, row[j - 1] + 1, diagonal + (ca != cb))
            diagonal = above
    return row[-1]


def main():
    arguments = [a for a in sys.argv[1:] if a != "--new"]
    only_new = "--new" in sys.argv[1:]
    kvlg = arguments[0]
    name = arguments[1] if len(arguments) > 1 else "coreutils"
    pattern = arguments[2] if len(arguments) > 2 else "*"
    path = name if name.endswith(".mo") else f"/usr/share/locale/de/LC_MESSAGES/{name}.mo"
    others = pattern if pattern.endswith(".mo") else f"{os.path.dirname(path)}/{pattern}.mo"
    known = [pair for mo in sorted(glob.glob(others)) if os.path.abspath(mo) != os.path.abspath(path)
             for pair in messages(mo)]
    catalogue = messages(path)
    if only_new:
        sources = {source for source, _ in known}
        catalogue = [(s, t) for s, t in catalogue if s not in sources]
    random.seed(15)
    missing = random.sample(catalogue, 15)
    with tempfile.TemporaryDirectory() as work:
        tmx = os.path.join(work, "others.tmx")
        with open(tmx, "w", encoding="utf-8") as out:
            out.write('<?xml version="1.0" encoding="UTF-8"?>\n<tmx version="1.4"><header srclang="en"/><body>\n')
            for source, target in known:
                out.write(f'<tu><tuv xml:lang="en"><seg>{escape(source)}</seg></tuv>'
                          f'<tuv xml:lang="de"><seg>{escape(target)}</seg></tuv></tu>\n')
            out.write("</body></tmx>\n")
        memory = os.path.join(work, "memory.sqlite")
        subprocess.run([kvlg, "--memory", memory, "memory", "import", tmx], check=True, stdout=subprocess.DEVNULL)
        without = with_memory = 0
        for source, target in missing:
            lines = subprocess.run([kvlg, "--memory", memory, "memory", "query", source, "--lang", "de"],
                                   capture_output=True, text=True, check=True).stdout.splitlines()
            typed = len(target)
            best = typed
            for n, line in enumerate(lines, 1):
                suggestion = line.split("\t")[1]
                best = min(best, 2 + distance(suggestion, target))
            without += typed
            with_memory += best
            print(f"{typed:4} {best:4}  {source!r}")
    saved = 1 - with_memory / without
    print(f"{name}: 15 missing words: {without} inputs without the memory, {with_memory} with it ({saved:.0%} fewer)")


main()
