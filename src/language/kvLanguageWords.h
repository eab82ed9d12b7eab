#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <vector>

// A word as a reader of a table sees it: its ID and a view of its text inside the storage of the table.
// The view is valid until the next change of that table (or of the language that owns it): any SetWord,
// DeleteWord, import, load, Clear or assignment may move or drop the bytes it shows. Never keep one across
// a change; a word that must outlive it is copied into a TkvLaguageWord.
struct TkvWordView {
    quint32 ID = 0;
    QByteArrayView Text;
};

// A word that owns its bytes: what GetWord and Translate hand out, valid for as long as the caller keeps it.
struct TkvLaguageWord {
    quint32 ID = 0;
    QByteArray Text;

    friend bool operator==(const TkvLaguageWord&, const TkvLaguageWord&) = default;
};

// Which word of a repeated ID a table keeps when it brings appended words into order.
enum class TkvRepeatedId { KeepFirst, KeepLast };

// A word table: words in strictly ascending unsigned ID order, each ID once.
//
// The table owns the bytes of its texts. A file read whole or a text file to import becomes one of its
// stores as it is, and its words only say where their texts lie in it, so a million words cost a million
// 16-byte entries and no allocation each. Texts that are set later are appended to a store of the table's
// own. A replaced or deleted text stays behind as garbage until garbage is more than half of all stored
// bytes; then the live texts are copied into one new store, so a long editing session does not grow
// without bound.
//
// Copies of a table share its stores (QByteArray's own implicit sharing) and part when either changes.
class TkvWordTable {
public:
    quint32 Count() const { return quint32(FEntries.size()); }
    bool IsEmpty() const { return FEntries.empty(); }
    // The word at an index below Count.
    TkvWordView At(quint32 index) const {
        const Entry& entry = FEntries[index];
        return {entry.ID, QByteArrayView(TextOf(entry), entry.Length)};
    }
    quint32 IdAt(quint32 index) const { return FEntries[index].ID; }

    // The index of the first word whose ID is not below the given one; Count when every ID is below it.
    quint32 NearestIndex(quint32 id) const;
    // True when the table holds the ID; index receives NearestIndex in any case.
    bool Find(quint32 id, quint32& index) const;

    // Inserts the word in ID order or replaces the text of the word with this ID; returns its index.
    quint32 Set(quint32 id, QByteArrayView text);
    void Delete(quint32 index);
    void Clear();

    // Building a table from bytes held elsewhere: AddStore takes the bytes (shared, not copied) and
    // returns their store number; Append adds a word whose text lies inside that store, in any order.
    // Reserve makes room for a known number of words at once.
    quint32 AddStore(const QByteArray& bytes);
    void Reserve(size_t count) { FEntries.reserve(count); }
    void Append(quint32 id, quint32 store, qsizetype offset, qsizetype length) {
        Q_ASSERT(store < FStores.size() && offset >= 0 && length >= 0 &&
                 offset + length <= FStores[store].size());
        FAppendedInOrder = FAppendedInOrder && (FEntries.empty() || FEntries.back().ID < id);
        FEntries.push_back({id, quint32(length), length == 0 ? 0 : WhereOf(store, offset)});
        FLiveBytes += length;
    }
    // Brings appended words into table order: sorted by ID, one word of each repeated ID kept.
    void Normalize(TkvRepeatedId keep);

    // Takes the words of another table (in table order); where both hold an ID, the other table's word
    // wins. The other table's stores join this one's, so no text is copied.
    void Merge(TkvWordTable newer);

    // All bytes the table holds for its texts, garbage included, and the bytes of its words' texts.
    qsizetype StoredBytes() const { return FStoredBytes; }
    qsizetype LiveBytes() const { return FLiveBytes; }

private:
    // Where a text lies: its store in the top bits, its offset in the store below.
    static constexpr int OffsetBits = 40;
    struct Entry {
        quint32 ID;
        quint32 Length;
        quint64 Where;
    };
    static quint64 WhereOf(quint32 store, qsizetype offset) {
        return (quint64(store) << OffsetBits) | quint64(offset);
    }
    const char* TextOf(const Entry& entry) const {
        if (entry.Length == 0)
            return nullptr;
        constexpr quint64 OffsetMask = (quint64(1) << OffsetBits) - 1;
        return FStores[size_t(entry.Where >> OffsetBits)].constData() + (entry.Where & OffsetMask);
    }
    Entry NewEntry(quint32 id, QByteArrayView text);
    void Forget(const Entry& entry);
    void ReclaimGarbageWhenLarge();

    std::vector<Entry> FEntries;
    std::vector<QByteArray> FStores;
    qsizetype FOwnStore = -1; // the store that set texts are appended to; -1 until the first one
    qsizetype FStoredBytes = 0;
    qsizetype FLiveBytes = 0;
    bool FAppendedInOrder = true;
};
