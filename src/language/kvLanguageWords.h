#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <algorithm>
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
// The entries lie in blocks of BlockSize, every block full but the last, so that the word at an index is
// found with a shift and a mask. Each full block is a ring (its first entry at Start), so an entry that
// moves from one block to the next at an insert or a delete costs one step of Start: an insert or a delete
// moves at most one block's entries and touches each later block once, about 20 microseconds at ten
// million words where a single array would move them all.
//
// Copies of a table share its stores (QByteArray's own implicit sharing) and part when either changes.
class TkvWordTable {
public:
    static constexpr int BlockBits = 12;
    static constexpr quint32 BlockSize = 1u << BlockBits;

    quint32 Count() const { return FCount; }
    bool IsEmpty() const { return FCount == 0; }
    // The word at an index below Count.
    TkvWordView At(quint32 index) const {
        const Entry& entry = EntryAt(index);
        return {entry.ID, QByteArrayView(TextOf(entry), entry.Length)};
    }
    quint32 IdAt(quint32 index) const { return EntryAt(index).ID; }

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
    void Reserve(size_t count) { FBlocks.reserve(count / BlockSize + 1); }
    void Append(quint32 id, quint32 store, qsizetype offset, qsizetype length) {
        Q_ASSERT(store < FStores.size() && offset >= 0 && length >= 0 &&
                 offset + length <= FStores[store].size());
        FAppendedInOrder = FAppendedInOrder && (FCount == 0 || IdAt(FCount - 1) < id);
        PushBack({id, quint32(length), length == 0 ? 0 : WhereOf(store, offset)});
        FLiveBytes += length;
    }
    // Append for a load's index: the words that read(i, id, offset, length) gives for each i below count, a
    // block at a time with the counts in locals (the load's one loop). Stops at the first word read refuses
    // (false), and returns false then; the table is not to be used after that.
    template <typename Read> bool AppendEach(quint32 count, quint32 store, Read read) {
        bool inOrder = FAppendedInOrder;
        bool first = FCount == 0;
        quint32 previous = first ? 0 : IdAt(FCount - 1);
        qsizetype live = 0;
        bool ok = true;
        for (quint32 i = 0; ok && i < count;) {
            if ((FCount & BlockMask) == 0) {
                FBlocks.emplace_back();
                FBlocks.back().Entries.reserve(BlockSize);
            }
            std::vector<Entry>& last = FBlocks.back().Entries;
            const quint32 end = std::min(count, i + (BlockSize - quint32(last.size())));
            const quint32 begin = i;
            for (; i < end; ++i) {
                quint32 id = 0;
                quint32 offset = 0;
                quint32 length = 0;
                if (!read(i, id, offset, length)) {
                    ok = false;
                    break;
                }
                inOrder = inOrder && (first || previous < id);
                first = false;
                previous = id;
                last.push_back({id, length, length == 0 ? 0 : WhereOf(store, offset)});
                live += length;
            }
            FCount += i - begin;
        }
        FAppendedInOrder = inOrder;
        FLiveBytes += live;
        return ok;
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
    static constexpr quint32 BlockMask = BlockSize - 1;
    struct Entry {
        quint32 ID;
        quint32 Length;
        quint64 Where;
    };
    // A block's entries in logical order start at Start and wrap around; Start is 0 unless the block is full.
    struct Block {
        std::vector<Entry> Entries;
        quint32 Start = 0;
        Entry& operator[](quint32 i) { return Entries[(Start + i) & BlockMask]; }
        const Entry& operator[](quint32 i) const { return Entries[(Start + i) & BlockMask]; }
    };
    const Entry& EntryAt(quint32 index) const { return FBlocks[index >> BlockBits][index & BlockMask]; }
    Entry& EntryAt(quint32 index) { return FBlocks[index >> BlockBits][index & BlockMask]; }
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
    static void AppendEntry(std::vector<Block>& blocks, const Entry& entry);
    void PushBack(const Entry& entry);
    void InsertEntry(quint32 index, const Entry& entry);
    void EraseEntry(quint32 index);
    template <typename Visit> void ForEachEntry(Visit visit) {
        for (Block& block : FBlocks)
            for (Entry& entry : block.Entries)
                visit(entry);
    }
    // The entries in order, in one array.
    std::vector<Entry> FlatEntries() const;
    void ReclaimGarbageWhenLarge();

    std::vector<Block> FBlocks;
    quint32 FCount = 0;
    std::vector<QByteArray> FStores;
    qsizetype FOwnStore = -1; // the store that set texts are appended to; -1 until the first one
    qsizetype FStoredBytes = 0;
    qsizetype FLiveBytes = 0;
    bool FAppendedInOrder = true;
};
