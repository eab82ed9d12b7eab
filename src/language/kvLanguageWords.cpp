#include "kvLanguageWords.h"

#include <algorithm>

namespace {

// Garbage is reclaimed only past this many stored bytes: below it, copying would cost more than it frees.
constexpr qsizetype SmallStorage = 64 * 1024;
// Each import adds a store; past this many, the live texts are gathered into one again.
constexpr size_t ManyStores = 256;

} // namespace

quint32 TkvWordTable::NearestIndex(quint32 id) const {
    quint32 first = 0;
    quint32 count = FCount;
    while (count > 0) {
        const quint32 half = count / 2;
        if (IdAt(first + half) < id) {
            first += half + 1;
            count -= half + 1;
        } else {
            count = half;
        }
    }
    return first;
}

bool TkvWordTable::Find(quint32 id, quint32& index) const {
    index = NearestIndex(id);
    return index < FCount && IdAt(index) == id;
}

TkvWordTable::Entry TkvWordTable::NewEntry(quint32 id, QByteArrayView text) {
    if (text.isEmpty())
        return {id, 0, 0};
    if (FOwnStore < 0) {
        FStores.emplace_back();
        FOwnStore = qsizetype(FStores.size() - 1);
    }
    QByteArray& store = FStores[size_t(FOwnStore)];
    // Appending may move the store, so a text that lies inside it is copied out first.
    const bool insideStore =
        text.data() >= store.constData() && text.data() < store.constData() + store.size();
    const QByteArray copied = insideStore ? text.toByteArray() : QByteArray();
    const qsizetype offset = store.size();
    Q_ASSERT(quint64(offset) < (quint64(1) << OffsetBits));
    store.append(insideStore ? QByteArrayView(copied) : text);
    FStoredBytes += text.size();
    FLiveBytes += text.size();
    return {id, quint32(text.size()), WhereOf(quint32(FOwnStore), offset)};
}

void TkvWordTable::Forget(const Entry& entry) {
    FLiveBytes -= entry.Length;
}

void TkvWordTable::AppendEntry(std::vector<Block>& blocks, const Entry& entry) {
    if (blocks.empty() || blocks.back().Entries.size() == BlockSize) {
        blocks.emplace_back();
        blocks.back().Entries.reserve(BlockSize);
    }
    blocks.back().Entries.push_back(entry);
}

void TkvWordTable::PushBack(const Entry& entry) {
    AppendEntry(FBlocks, entry);
    ++FCount;
}

// The entries from the index on move one place up: inside the index's block by moving its entries, and
// from each full block to the next by one step of the next block's Start.
void TkvWordTable::InsertEntry(quint32 index, const Entry& entry) {
    if (index == FCount) {
        PushBack(entry);
        return;
    }
    if (FCount % BlockSize == 0) { // every block full: the last one's last entry needs a block of its own
        FBlocks.emplace_back();
        FBlocks.back().Entries.reserve(BlockSize);
    }
    size_t b = index >> BlockBits;
    Entry carried = entry;
    quint32 position = index & BlockMask;
    for (; b + 1 < FBlocks.size(); ++b, position = 0) {
        Block& block = FBlocks[b];
        Entry& last = block[BlockMask];
        const Entry fallen = last;
        if (position == 0) { // the ring turns back one step: the first place takes the last one's room
            block.Start = (block.Start - 1) & BlockMask;
            block[0] = carried;
        } else {
            for (quint32 i = BlockMask; i > position; --i)
                block[i] = block[i - 1];
            block[position] = carried;
        }
        carried = fallen;
    }
    std::vector<Entry>& lastEntries = FBlocks.back().Entries; // not full, so not turned
    lastEntries.insert(lastEntries.begin() + position, carried);
    ++FCount;
}

// The entries after the index move one place down: inside the index's block by moving its entries, and
// from each block to the one before by one step of its Start.
void TkvWordTable::EraseEntry(quint32 index) {
    size_t b = index >> BlockBits;
    quint32 position = index & BlockMask;
    for (; b + 1 < FBlocks.size(); ++b) {
        Block& block = FBlocks[b];
        Block& next = FBlocks[b + 1];
        for (quint32 i = position; i < BlockMask; ++i)
            block[i] = block[i + 1];
        block[BlockMask] = next[0];
        if (b + 2 < FBlocks.size()) {
            // The next block is full: turned one step, the entry just taken from it is its last place,
            // which the block after it fills.
            next.Start = (next.Start + 1) & BlockMask;
            position = BlockMask;
        } else {
            position = 0;
        }
    }
    Block& last = FBlocks.back();
    if (last.Start != 0) { // it will no longer be full: its entries in order again
        std::rotate(last.Entries.begin(), last.Entries.begin() + last.Start, last.Entries.end());
        last.Start = 0;
    }
    last.Entries.erase(last.Entries.begin() + position);
    if (last.Entries.empty())
        FBlocks.pop_back();
    --FCount;
}

quint32 TkvWordTable::Set(quint32 id, QByteArrayView text) {
    // Imports and new words mostly arrive in ascending ID order: appending needs no search.
    if (FCount == 0 || IdAt(FCount - 1) < id) {
        PushBack(NewEntry(id, text));
        return FCount - 1;
    }
    quint32 index = 0;
    if (Find(id, index)) {
        const Entry replacement = NewEntry(id, text);
        Forget(EntryAt(index));
        EntryAt(index) = replacement;
        ReclaimGarbageWhenLarge();
    } else {
        InsertEntry(index, NewEntry(id, text));
    }
    return index;
}

void TkvWordTable::Delete(quint32 index) {
    if (index >= FCount)
        return;
    Forget(EntryAt(index));
    EraseEntry(index);
    ReclaimGarbageWhenLarge();
}

void TkvWordTable::Clear() {
    *this = TkvWordTable();
}

quint32 TkvWordTable::AddStore(const QByteArray& bytes) {
    FStores.push_back(bytes);
    FStoredBytes += bytes.size();
    return quint32(FStores.size() - 1);
}

std::vector<TkvWordTable::Entry> TkvWordTable::FlatEntries() const {
    std::vector<Entry> entries;
    entries.reserve(FCount);
    for (quint32 i = 0; i < FCount; ++i)
        entries.push_back(EntryAt(i));
    return entries;
}

void TkvWordTable::Normalize(TkvRepeatedId keep) {
    if (FAppendedInOrder)
        return;
    // Files out of order are rare: their entries are sorted in one array and then laid into blocks again.
    std::vector<Entry> entries = FlatEntries();
    std::vector<Block>().swap(FBlocks);
    const auto idOrder = [](const Entry& a, const Entry& b) { return a.ID < b.ID; };
    const auto sameId = [](const Entry& a, const Entry& b) { return a.ID == b.ID; };
    std::stable_sort(entries.begin(), entries.end(), idOrder);
    // Reversed, the last word of each run of one ID comes first and std::unique keeps it.
    if (keep == TkvRepeatedId::KeepLast)
        std::reverse(entries.begin(), entries.end());
    entries.erase(std::unique(entries.begin(), entries.end(), sameId), entries.end());
    if (keep == TkvRepeatedId::KeepLast)
        std::reverse(entries.begin(), entries.end());
    FLiveBytes = 0;
    for (const Entry& entry : entries)
        FLiveBytes += entry.Length;
    FBlocks.reserve(entries.size() / BlockSize + 1);
    for (const Entry& entry : entries)
        AppendEntry(FBlocks, entry);
    FCount = quint32(entries.size());
    FAppendedInOrder = true;
    ReclaimGarbageWhenLarge();
}

void TkvWordTable::Merge(TkvWordTable newer) {
    Q_ASSERT(newer.FAppendedInOrder);
    if (newer.FCount == 0)
        return;
    if (FCount == 0) {
        *this = std::move(newer);
        return;
    }
    // Everything that may fail is made first, so that a failure leaves this table as it was.
    const auto storeShift = quint32(FStores.size());
    std::vector<QByteArray> stores;
    stores.reserve(FStores.size() + newer.FStores.size());
    stores.insert(stores.end(), FStores.begin(), FStores.end());
    stores.insert(stores.end(), newer.FStores.begin(), newer.FStores.end());
    std::vector<Block> merged;
    merged.reserve((size_t(FCount) + newer.FCount) / BlockSize + 1);
    quint32 mergedCount = 0;
    qsizetype liveBytes = 0;
    const auto take = [&](const Entry& entry) {
        AppendEntry(merged, entry);
        ++mergedCount;
        liveBytes += entry.Length;
    };
    const auto takeNewer = [&](Entry entry) {
        if (entry.Length != 0)
            entry.Where += quint64(storeShift) << OffsetBits;
        take(entry);
    };
    quint32 o = 0;
    quint32 n = 0;
    while (o < FCount && n < newer.FCount) {
        const Entry& older = EntryAt(o);
        const Entry& incoming = newer.EntryAt(n);
        if (older.ID < incoming.ID) {
            take(older);
            ++o;
        } else {
            o += older.ID == incoming.ID ? 1 : 0;
            takeNewer(incoming);
            ++n;
        }
    }
    for (; o < FCount; ++o)
        take(EntryAt(o));
    for (; n < newer.FCount; ++n)
        takeNewer(newer.EntryAt(n));

    FBlocks.swap(merged);
    FCount = mergedCount;
    FStores.swap(stores);
    FStoredBytes += newer.FStoredBytes;
    FLiveBytes = liveBytes;
    ReclaimGarbageWhenLarge();
}

void TkvWordTable::ReclaimGarbageWhenLarge() {
    // Words may share one text (the format allows it), so the live bytes can exceed the stored ones; the
    // texts are gathered only when that cannot make the table larger.
    const bool mostlyGarbage = FStoredBytes > SmallStorage && FLiveBytes < FStoredBytes / 2;
    const bool scattered = FStores.size() > ManyStores && FLiveBytes <= FStoredBytes;
    if (!mostlyGarbage && !scattered)
        return;
    QByteArray gathered;
    gathered.reserve(FLiveBytes);
    ForEachEntry([&](Entry& entry) {
        if (entry.Length == 0)
            return;
        const qsizetype offset = gathered.size();
        gathered.append(TextOf(entry), entry.Length); // reserved: never moves, never fails
        entry.Where = WhereOf(0, offset);
    });
    FStores.clear();
    FStores.push_back(std::move(gathered));
    FOwnStore = 0;
    FStoredBytes = FLiveBytes;
}
