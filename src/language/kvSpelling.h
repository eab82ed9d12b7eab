#pragma once

#include <QList>
#include <QString>
#include <QStringView>

class TkvLanguage;
class TkvSpeller;
struct TkvCodecs;

// A word the dictionary does not know, at its place in the text as menus show it (accelerator markers left
// out).
struct TkvMisspelling {
    qsizetype From = 0;
    QString Word;

    friend bool operator==(const TkvMisspelling&, const TkvMisspelling&) = default;
};

// The misspelled words of a word's text. Accelerator markers are left out; placeholders (the checks' rules),
// numbers, URLs, e-mail addresses and words that stand unchanged in the reference (names of products) are
// not checked.
QList<TkvMisspelling> MisspelledWords(QStringView text, QStringView reference, const TkvSpeller& speller);

// The misspelled words of the language's word at this index, against its reference text (the same rules).
QList<TkvMisspelling> MisspellingsOfWord(const TkvLanguage& language, const TkvCodecs& codecs,
                                         const TkvSpeller& speller, quint32 index);
