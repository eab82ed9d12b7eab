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

// What the caller knows of the order of the words it hands over: any order, or already table order.
enum class TkvWordOrder { Any, TableOrder };

// Makes room for `count` words at once, on large pages where a large table can have them.
void ReserveWordTable(TkvLaguageWords& words, size_t count);

// The index of the first word whose ID is not below the given one; the size when every ID is below it.
quint32 NearestIndexIn(const TkvLaguageWords& words, quint32 id);

// True when the table holds the ID; index receives NearestIndexIn in any case.
bool FindIn(const TkvLaguageWords& words, quint32 id, quint32& index);

// Cuts texts out of one larger buffer (a whole file read into memory) that share its storage instead of
// copying their bytes, so that loading a million words does not mean a million allocations. A slice keeps
// the buffer alive by itself and copies itself before any change, so it behaves as any other QByteArray,
// except that, like an array made with QByteArray::fromRawData, no NUL byte follows its last byte.
//
// The references that the slices hold on the storage are taken a few thousand at a time, and the ones not
// handed out are given back when the slicer goes: one atomic operation per slice would cost more than the
// rest of a load together.
class TkvTextSlicer {
public:
    explicit TkvTextSlicer(const QByteArray& buffer);
    ~TkvTextSlicer();
    TkvTextSlicer(const TkvTextSlicer&) = delete;
    TkvTextSlicer& operator=(const TkvTextSlicer&) = delete;

    // The bytes [offset, offset + length) of the buffer; the range must lie inside it. An empty text is a
    // null array and uses no reference.
    QByteArray Slice(qsizetype offset, qsizetype length) {
        if (length == 0)
            return QByteArray();
        if (FReferencesLeft == 0 && !TakeReferences())
            return FBuffer.mid(offset, length);
        --FReferencesLeft;
        // The new array adopts one of the references taken before.
        return QByteArray(QByteArray::DataPointer(FStorage, FBegin + offset, length));
    }

private:
    bool TakeReferences();

    QByteArray FBuffer;
    QTypedArrayData<char>* FStorage = nullptr;
    char* FBegin = nullptr;
    int FReferencesLeft = 0;
};

// Brings words read from a file into table order: sorted by ID, the first word of a repeated ID kept.
void NormalizeWordOrder(TkvLaguageWords& words);

// Brings words to be stored into table order: sorted by ID, the last word of a repeated ID kept.
void KeepLastOfEachId(TkvLaguageWords& words);

// Merges two tables; where both hold an ID, the word of `newer` wins.
TkvLaguageWords MergeWordTables(TkvLaguageWords older, TkvLaguageWords newer);
