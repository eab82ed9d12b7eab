#!/usr/bin/env python3
"""Builds benchmark data from real interface texts: the messages of the German message catalogues installed
on this system (msgunfmt of /usr/share/locale/de/LC_MESSAGES/*.mo, read from standard input as PO), each
English text beside its German translation, repeated to the number of words asked for.

    msgunfmt --no-wrap *.mo | python3 scripts/make-real-texts.py WORDS REFERENCE.txt LANGUAGE.txt MESSAGES.po

Writes ID=text lines in UTF-8 (the reference's English and the language's German, the same IDs) and a .po
file of the same pairs (msgctxt: the ID; "#, c-format" where the English text holds a "%"), as gettext's
msgfmt --check-format reads them. Only single-line messages that Windows-1252 can store are taken."""

import re
import sys

ESCAPES = {"n": "\n", "t": "\t", "r": "\r", '"': '"', "\\": "\\", "a": "\a", "b": "\b", "f": "\f", "v": "\v"}


def unquote(quoted):
    return re.sub(r'\\(.)', lambda m: ESCAPES.get(m.group(1), m.group(1)), quoted)


def pairs(po):
    """The (msgid, msgstr) pairs of a PO text without plural forms or context."""
    msgid = msgstr = None
    key = None
    for line in po.splitlines():
        if line.startswith("msgid "):
            msgid, msgstr, key = unquote(line[7:-1]), None, "id"
        elif line.startswith("msgstr "):
            msgstr, key = unquote(line[8:-1]), "str"
        elif line.startswith('"') and key:
            if key == "id":
                msgid += unquote(line[1:-1])
            else:
                msgstr += unquote(line[1:-1])
        else:
            if msgid and msgstr:
                yield msgid, msgstr
            msgid = msgstr = key = None
    if msgid and msgstr:
        yield msgid, msgstr


def storable(text):
    if "\n" in text or "\r" in text:
        return False
    try:
        text.encode("cp1252")
        return True
    except UnicodeEncodeError:
        return False


def po_quote(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"').replace("\t", "\\t") + '"'


def main():
    words, reference_out, language_out, po_out = int(sys.argv[1]), sys.argv[2], sys.argv[3], sys.argv[4]
    messages = [(e, d) for e, d in pairs(sys.stdin.read()) if storable(e) and storable(d)]
    if not messages:
        sys.exit("make-real-texts: no messages read")
    with open(reference_out, "w", encoding="utf-8", newline="") as reference, \
            open(language_out, "w", encoding="utf-8", newline="") as language, \
            open(po_out, "w", encoding="utf-8", newline="\n") as po:
        po.write('msgid ""\nmsgstr "Content-Type: text/plain; charset=UTF-8\\n"\n\n')
        for n in range(words):
            english, german = messages[n % len(messages)]
            word_id = 100 + n
            reference.write(f"{word_id}={english}\r\n")
            language.write(f"{word_id}={german}\r\n")
            flag = "#, c-format\n" if "%" in english else ""
            po.write(f'{flag}msgctxt "{word_id}"\nmsgid {po_quote(english)}\nmsgstr {po_quote(german)}\n\n')
    print(f"{len(messages)} messages, {words} words", file=sys.stderr)


if __name__ == "__main__":
    main()
