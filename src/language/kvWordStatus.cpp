/*
 * Keeps the figures of TkvWordStatus: the word count, how many reference IDs the language
 * translates, and the IDs whose words have problems. Begin resets these, and Continue walks the
 * words against the reference in ID order from FNextId, the first ID not yet checked. Update
 * adjusts the figures after a change to one ID, but only for IDs the walk has already passed; the
 * walk counts the rest when it reaches them. ReferenceTextOf and ProblemsOfWord look up a single
 * ID.
 */
#include "kvWordStatus.h"

#include "kvEncodings.h"
#include "kvLanguage.h"

#include <algorithm>
#include <limits>

void TkvWordStatus::Rebuild(const TkvLanguage& language, const TkvCodecs& codecs) {
    Begin(language);
    // Each step checks one word, so a count of every word finishes the walk in one call.
    Continue(language, codecs, language.Count());
}

void TkvWordStatus::Begin(const TkvLanguage& language) {
    FReferenceCount = language.DefaultCount();
    FWordCount = language.Count();
    FTranslated = 0;
    FWithProblems.clear();
    FNextId = 0;
    // Without a reference every word is extra and none can have a problem: nothing to walk.
    FComplete = language.Count() == 0 || language.DefaultCount() == 0;
}

bool TkvWordStatus::Continue(const TkvLanguage& language, const TkvCodecs& codecs, quint32 count) {
    if (FComplete)
        return true;
    // Both tables are sorted by ID: one walk pairs each word with its reference word. The walk goes on from
    // an ID, not a position, since words may have been added or deleted since the last part.
    const TkvWordTable& words = language.Words();
    quint32 w = words.NearestIndex(FNextId);
    // The reference walk starts near the first unchecked word's ID. When no word is left, r is
    // never read.
    quint32 r = w < words.Count() ? language.DefaultNearestIndex(words.IdAt(w)) : 0;
    for (; w < words.Count() && count > 0; ++w, --count) {
        const TkvWordView word = words.At(w);
        // Words come in ascending ID order, so r only moves forward and the reference table is
        // passed over once.
        while (r < language.DefaultCount() && language.DefaultWordAt(r)->ID < word.ID)
            ++r;
        const auto reference = language.DefaultWordAt(r);
        // A word the reference lacks is extra: it is neither counted as translated nor checked.
        if (reference && reference->ID == word.ID) {
            ++FTranslated;
            if (!CheckWord(word.ID, word.Text, reference->Text, codecs).isEmpty())
                FWithProblems.insert(word.ID);
        }
        // FNextId = ID + 1 would wrap round to 0 here and restart the walk, so the walk ends at
        // once.
        if (word.ID == std::numeric_limits<quint32>::max()) { // the last ID there can be
            w = words.Count();
            break;
        }
        FNextId = word.ID + 1;
    }
    // Running out of count leaves the check incomplete; only reaching the end of the table
    // completes it.
    FComplete = w >= words.Count();
    return FComplete;
}

quint32 TkvWordStatus::CheckedPercent(const TkvLanguage& language) const {
    if (FComplete || language.Count() == 0)
        return 100;
    // From how many words lie below FNextId: 250 of 1000 words give 25.
    return quint32(quint64(language.NearestIndex(FNextId)) * 100 / language.Count());
}

void TkvWordStatus::Update(const TkvLanguage& language, const TkvCodecs& codecs, quint32 id,
                           bool wasInLanguage) {
    quint32 index = 0;
    const bool isInLanguage = language.Find(id, index);
    // Begin took the full word count, so it is kept for every ID, even one the walk has not
    // reached.
    FWordCount = FWordCount + (isInLanguage ? 1 : 0) - (wasInLanguage ? 1 : 0);
    // An ID at or past FNextId is counted when the walk reaches it; adjusting it now would count
    // it twice.
    if (!FComplete && id >= FNextId)
        return;
    quint32 referenceIndex = 0;
    // An added word with a reference adds 1 (isIn 1, was 0), a deleted one takes 1 away, and a
    // changed one leaves the count as it is.
    if (language.DefaultFind(id, referenceIndex))
        FTranslated = FTranslated + (isInLanguage ? 1 : 0) - (wasInLanguage ? 1 : 0);
    // A deleted word gives no problems and so leaves the set.
    if (ProblemsOfWord(language, codecs, id).isEmpty())
        FWithProblems.remove(id);
    else
        FWithProblems.insert(id);
}

QList<quint32> TkvWordStatus::ProblemIds() const {
    QList<quint32> ids(FWithProblems.cbegin(), FWithProblems.cend());
    // QSet keeps no order, so the IDs are sorted here.
    std::sort(ids.begin(), ids.end());
    return ids;
}

std::optional<QString> ReferenceTextOf(const TkvLanguage& language, const TkvCodecs& codecs, quint32 id) {
    quint32 index = 0;
    if (!language.DefaultFind(id, index))
        return std::nullopt;
    return codecs.Reference.Decode(language.DefaultWordAt(index)->Text);
}

QList<TkvProblem> ProblemsOfWord(const TkvLanguage& language, const TkvCodecs& codecs, quint32 id) {
    quint32 index = 0;
    quint32 referenceIndex = 0;
    if (!language.Find(id, index) || !language.DefaultFind(id, referenceIndex))
        return {};
    return CheckWord(id, language.WordAt(index)->Text, language.DefaultWordAt(referenceIndex)->Text, codecs);
}
