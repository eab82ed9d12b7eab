#include "kvLanguageWords.h"

#include "kvMemoryHints.h"

#include <algorithm>

namespace {

bool idBelow(const TkvLaguageWord& word, quint32 id) {
    return word.ID < id;
}

bool idOrder(const TkvLaguageWord& a, const TkvLaguageWord& b) {
    return a.ID < b.ID;
}

bool sameId(const TkvLaguageWord& a, const TkvLaguageWord& b) {
    return a.ID == b.ID;
}

bool isStrictlyAscending(const TkvLaguageWords& words) {
    return std::adjacent_find(
               words.begin(), words.end(),
               [](const TkvLaguageWord& a, const TkvLaguageWord& b) { return a.ID >= b.ID; }) == words.end();
}

} // namespace

quint32 NearestIndexIn(const TkvLaguageWords& words, quint32 id) {
    return quint32(std::lower_bound(words.begin(), words.end(), id, idBelow) - words.begin());
}

bool FindIn(const TkvLaguageWords& words, quint32 id, quint32& index) {
    index = NearestIndexIn(words, id);
    return index < words.size() && words[index].ID == id;
}

void ReserveWordTable(TkvLaguageWords& words, size_t count) {
    words.reserve(count);
    AdviseLargePages(words.data(), words.capacity() * sizeof(TkvLaguageWord));
}

TkvTextSlicer::TkvTextSlicer(const QByteArray& buffer)
    : FBuffer(buffer), FStorage(FBuffer.data_ptr().d_ptr()), FBegin(FBuffer.data_ptr().data()) {}

TkvTextSlicer::~TkvTextSlicer() {
    // FBuffer still holds a reference of its own, so giving back the unused ones never frees the storage.
    if (FReferencesLeft > 0)
        FStorage->ref_.fetchAndSubRelaxed(FReferencesLeft);
}

bool TkvTextSlicer::TakeReferences() {
    constexpr int ReferencesAtOnce = 4096;
    if (!FStorage) // raw data that nobody owns cannot be shared safely
        return false;
    FStorage->ref_.fetchAndAddRelaxed(ReferencesAtOnce);
    FReferencesLeft = ReferencesAtOnce;
    return true;
}

void NormalizeWordOrder(TkvLaguageWords& words) {
    if (isStrictlyAscending(words))
        return;
    std::stable_sort(words.begin(), words.end(), idOrder);
    words.erase(std::unique(words.begin(), words.end(), sameId), words.end());
}

void KeepLastOfEachId(TkvLaguageWords& words) {
    if (isStrictlyAscending(words))
        return;
    std::stable_sort(words.begin(), words.end(), idOrder);
    // Reversed, the last word of each run of one ID comes first and std::unique keeps it.
    std::reverse(words.begin(), words.end());
    words.erase(std::unique(words.begin(), words.end(), sameId), words.end());
    std::reverse(words.begin(), words.end());
}

TkvLaguageWords MergeWordTables(TkvLaguageWords older, TkvLaguageWords newer) {
    TkvLaguageWords merged;
    ReserveWordTable(merged, older.size() + newer.size());
    auto o = older.begin();
    auto n = newer.begin();
    while (o != older.end() && n != newer.end()) {
        if (o->ID < n->ID) {
            merged.push_back(std::move(*o++));
        } else {
            if (o->ID == n->ID)
                ++o;
            merged.push_back(std::move(*n++));
        }
    }
    merged.insert(merged.end(), std::make_move_iterator(o), std::make_move_iterator(older.end()));
    merged.insert(merged.end(), std::make_move_iterator(n), std::make_move_iterator(newer.end()));
    return merged;
}
