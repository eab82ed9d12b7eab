#include "kvLanguageWords.h"

#include <algorithm>

namespace {

bool idBelow(const TkvLaguageWord& word, quint32 id) {
    return word.ID < id;
}

bool isStrictlyAscending(const TkvLaguageWords& words) {
    return std::adjacent_find(words.begin(), words.end(), [](const TkvLaguageWord& a, const TkvLaguageWord& b) {
               return a.ID >= b.ID;
           }) == words.end();
}

} // namespace

quint32 NearestIndexIn(const TkvLaguageWords& words, quint32 id) {
    return quint32(std::lower_bound(words.begin(), words.end(), id, idBelow) - words.begin());
}

bool FindIn(const TkvLaguageWords& words, quint32 id, quint32& index) {
    index = NearestIndexIn(words, id);
    return index < words.size() && words[index].ID == id;
}

void NormalizeWordOrder(TkvLaguageWords& words) {
    if (isStrictlyAscending(words))
        return;
    std::stable_sort(words.begin(), words.end(),
                     [](const TkvLaguageWord& a, const TkvLaguageWord& b) { return a.ID < b.ID; });
    const auto sameId = [](const TkvLaguageWord& a, const TkvLaguageWord& b) { return a.ID == b.ID; };
    words.erase(std::unique(words.begin(), words.end(), sameId), words.end());
}
