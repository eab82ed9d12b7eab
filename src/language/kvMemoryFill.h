#pragma once

#include "kvEncodings.h"
#include "kvLanguageWords.h"
#include "kvTranslationMemory.h"

#include <QList>
#include <optional>

class TkvLanguage;

// A language and a translation memory: the pairs a language teaches the memory, and the missing words the
// memory (and the language itself) can fill.

// The memory's name of the language's target language.
QString MemoryLanguageOf(const TkvLanguage& language);

// What a language teaches the memory, taken out of the language so that another thread can make the pairs
// while the words are edited: copies of the two tables share their texts.
struct TkvMemoryLesson {
    TkvWordTable Words;
    TkvWordTable References;
    qint32 Encoding = 0;
    qint32 ReferenceEncoding = 0;
    QString Language; // MemoryLanguageOf
    QString Origin;
    qint64 Time = 0;
    std::optional<QList<quint32>> Only; // these IDs alone, or every word
};
TkvMemoryLesson MemoryLessonOf(const TkvLanguage& language, const QString& origin, qint64 time);
// The lesson's translated words beside their reference texts, as memory pairs: each ID (of Only, or of the
// language) with both a word and a reference word, neither empty, read through each file's own character
// set.
QList<TkvMemoryPair> MemoryPairsOf(const TkvMemoryLesson& lesson);

// What a fill did.
struct TkvMemoryFill {
    quint32 Filled = 0;
    quint32 Ambiguous = 0;        // missing words whose reference has two or more translations
    QList<quint32> UnstorableIds; // a translation the language's set cannot store (the first ten)
    quint32 Unstorable = 0;
};

// Every missing word (an ID of the reference the language lacks) whose reference text has exactly one
// translation, the same shown text translated in this language or equal in the memory (null: the language
// only). Nothing changes in the language; the words to add are put into `changed`, in ID order.
TkvMemoryFill FillFromMemory(const TkvLanguage& language, const TkvCodecs& codecs,
                             const TkvTranslationMemory* memory, TkvWordTable& changed);

// The report of a fill in English, for kvlg: "Words filled: 412; left with two or more translations: 37".
QString MemoryFillReport(const TkvMemoryFill& fill, qint32 encoding);
