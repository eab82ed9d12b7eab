#pragma once

#include <QByteArray>
#include <QtGlobal>
#include <vector>

// One word: its 32-bit ID and its 8-bit text, byte for byte.
struct TkvLaguageWord {
    quint32 ID = 0;
    QByteArray Text;

    friend bool operator==(const TkvLaguageWord&, const TkvLaguageWord&) = default;
};

// A word table: words in strictly ascending unsigned ID order, each ID once.
using TkvLaguageWords = std::vector<TkvLaguageWord>;

// The index of the first word whose ID is not below the given one; the size when every ID is below it.
quint32 NearestIndexIn(const TkvLaguageWords& words, quint32 id);

// True when the table holds the ID; index receives NearestIndexIn in any case.
bool FindIn(const TkvLaguageWords& words, quint32 id, quint32& index);

// A text that shares the storage of a larger buffer (a whole file read into memory) instead of copying
// its bytes, so that loading a million words does not mean a million allocations. The slice keeps the
// buffer alive by itself and copies itself before any change, so it behaves as any other QByteArray,
// except that, like an array made with QByteArray::fromRawData, no NUL byte follows its last byte.
QByteArray SharedTextSlice(const QByteArray& buffer, qsizetype offset, qsizetype length);

// Brings words read from a file into table order: sorted by ID, the first word of a repeated ID kept.
void NormalizeWordOrder(TkvLaguageWords& words);

// Brings words to be stored into table order: sorted by ID, the last word of a repeated ID kept.
void KeepLastOfEachId(TkvLaguageWords& words);

// Merges two tables; where both hold an ID, the word of `newer` wins.
TkvLaguageWords MergeWordTables(TkvLaguageWords older, TkvLaguageWords newer);
