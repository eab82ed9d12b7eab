#include "kvLanguageWords.h"

#include <algorithm>
#include <functional>

namespace {

// Garbage is reclaimed only past this many stored bytes: below it, copying would cost more than it frees.
constexpr qsizetype SmallStorage = 64 * 1024;
// Each import adds a store; past this many, the live texts are gathered into one again.
constexpr size_t ManyStores = 256;

template <typename Entry> bool idBelow(const Entry& entry, quint32 id) {
    return entry.ID < id;
}

} // namespace

quint32 TkvWordTable::NearestIndex(quint32 id) const {
    return quint32(std::lower_bound(FEntries.begin(), FEntries.end(), id, idBelow<Entry>) - FEntries.begin());
}

bool TkvWordTable::Find(quint32 id, quint32& index) const {
    index = NearestIndex(id);
    return index < FEntries.size() && FEntries[index].ID == id;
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

quint32 TkvWordTable::Set(quint32 id, QByteArrayView text) {
    // Imports and new words mostly arrive in ascending ID order: appending needs no search.
    if (FEntries.empty() || FEntries.back().ID < id) {
        FEntries.push_back(NewEntry(id, text));
        return quint32(FEntries.size() - 1);
    }
    quint32 index = 0;
    if (Find(id, index)) {
        const Entry replacement = NewEntry(id, text);
        Forget(FEntries[index]);
        FEntries[index] = replacement;
        ReclaimGarbageWhenLarge();
    } else {
        FEntries.insert(FEntries.begin() + index, NewEntry(id, text));
    }
    return index;
}

void TkvWordTable::Delete(quint32 index) {
    if (index >= FEntries.size())
        return;
    Forget(FEntries[index]);
    FEntries.erase(FEntries.begin() + index);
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

void TkvWordTable::Normalize(TkvRepeatedId keep) {
    if (FAppendedInOrder)
        return;
    const auto idOrder = [](const Entry& a, const Entry& b) { return a.ID < b.ID; };
    const auto sameId = [](const Entry& a, const Entry& b) { return a.ID == b.ID; };
    std::stable_sort(FEntries.begin(), FEntries.end(), idOrder);
    // Reversed, the last word of each run of one ID comes first and std::unique keeps it.
    if (keep == TkvRepeatedId::KeepLast)
        std::reverse(FEntries.begin(), FEntries.end());
    FEntries.erase(std::unique(FEntries.begin(), FEntries.end(), sameId), FEntries.end());
    if (keep == TkvRepeatedId::KeepLast)
        std::reverse(FEntries.begin(), FEntries.end());
    FLiveBytes = 0;
    for (const Entry& entry : FEntries)
        FLiveBytes += entry.Length;
    FAppendedInOrder = true;
    ReclaimGarbageWhenLarge();
}

void TkvWordTable::Merge(TkvWordTable newer) {
    Q_ASSERT(newer.FAppendedInOrder);
    if (newer.FEntries.empty())
        return;
    if (FEntries.empty()) {
        *this = std::move(newer);
        return;
    }
    // Everything that may fail is made first, so that a failure leaves this table as it was.
    const auto storeShift = quint32(FStores.size());
    std::vector<QByteArray> stores;
    stores.reserve(FStores.size() + newer.FStores.size());
    stores.insert(stores.end(), FStores.begin(), FStores.end());
    stores.insert(stores.end(), newer.FStores.begin(), newer.FStores.end());
    std::vector<Entry> merged;
    merged.reserve(FEntries.size() + newer.FEntries.size());

    qsizetype liveBytes = 0;
    const auto take = [&](const Entry& entry) {
        merged.push_back(entry);
        liveBytes += entry.Length;
    };
    const auto takeNewer = [&](Entry entry) {
        if (entry.Length != 0)
            entry.Where += quint64(storeShift) << OffsetBits;
        take(entry);
    };
    auto o = FEntries.begin();
    auto n = newer.FEntries.begin();
    while (o != FEntries.end() && n != newer.FEntries.end()) {
        if (o->ID < n->ID) {
            take(*o++);
        } else {
            if (o->ID == n->ID)
                ++o;
            takeNewer(*n++);
        }
    }
    std::for_each(o, FEntries.end(), take);
    std::for_each(n, newer.FEntries.end(), takeNewer);

    FEntries.swap(merged);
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
    for (Entry& entry : FEntries) {
        if (entry.Length == 0)
            continue;
        const qsizetype offset = gathered.size();
        gathered.append(TextOf(entry), entry.Length); // reserved: never moves, never fails
        entry.Where = WhereOf(0, offset);
    }
    FStores.clear();
    FStores.push_back(std::move(gathered));
    FOwnStore = 0;
    FStoredBytes = FLiveBytes;
}
