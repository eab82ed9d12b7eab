#include "kvSpellingStatus.h"

#include "kvLanguage.h"
#include "kvSpeller.h"
#include "kvSpelling.h"

#include <limits>

void TkvSpellingStatus::Begin(const TkvSpeller* speller, std::function<bool(const QString&)> accepted) {
    FSpeller = speller && speller->IsLoaded() ? speller : nullptr;
    FAccepted = std::move(accepted);
    FMisspelled.clear();
    FNextId = 0;
    FComplete = FSpeller == nullptr;
}

bool TkvSpellingStatus::IsMisspelled(const TkvLanguage& language, const TkvCodecs& codecs,
                                     quint32 index) const {
    for (const TkvMisspelling& misspelling : MisspellingsOfWord(language, codecs, *FSpeller, index))
        if (!FAccepted || !FAccepted(misspelling.Word))
            return true;
    return false;
}

bool TkvSpellingStatus::Continue(const TkvLanguage& language, const TkvCodecs& codecs, quint32 count) {
    if (FComplete)
        return true;
    // The words are sorted by ID: the check goes on from the first word at or after the next ID, so that
    // words added or deleted meanwhile do not make it skip or repeat one.
    quint32 index = language.Words().NearestIndex(FNextId);
    for (quint32 done = 0; index < language.Count() && done < count; ++index, ++done) {
        const quint32 id = language.WordAt(index)->ID;
        if (IsMisspelled(language, codecs, index))
            FMisspelled.insert(id);
        if (id == std::numeric_limits<quint32>::max()) { // the last ID there can be
            index = language.Count();
            break;
        }
        FNextId = id + 1;
    }
    FComplete = index >= language.Count();
    return FComplete;
}

void TkvSpellingStatus::Update(const TkvLanguage& language, const TkvCodecs& codecs, quint32 id) {
    if (!FSpeller || (!FComplete && id >= FNextId))
        return;
    quint32 index = 0;
    if (language.Find(id, index) && IsMisspelled(language, codecs, index))
        FMisspelled.insert(id);
    else
        FMisspelled.remove(id);
}
