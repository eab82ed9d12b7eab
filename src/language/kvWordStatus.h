#pragma once

#include "kvLanguage.h"
#include "kvWordChecks.h"

#include <QList>
#include <QSet>
#include <QtGlobal>
#include <limits>
#include <optional>

struct TkvCodecs;

// Where a walk of the IDs that has met every ID goes on from: above the highest ID there can be.
constexpr quint64 PastEveryId = quint64(std::numeric_limits<quint32>::max()) + 1;

// Walks the language's words and its reference words (the default table) together: each ID of either once,
// in ascending order, with the index of its word and of its reference word where it has them. Both tables
// are sorted by ID, so the walk is one pass over each. A walk a part at a time starts at an ID (`from`) and
// visits at most `most` IDs; it returns the ID to go on from, PastEveryId when none is left.
template <typename Visit>
quint64 ForEachId(const TkvLanguage& language, Visit visit, quint64 from = 0,
                  quint64 most = std::numeric_limits<quint64>::max()) {
    if (from >= PastEveryId)
        return PastEveryId;
    const TkvWordTable& words = language.Words();
    quint32 w = words.NearestIndex(quint32(from));
    quint32 r = language.DefaultNearestIndex(quint32(from));
    for (quint64 step = 0; step < most; ++step) {
        const bool hasWord = w < words.Count();
        const bool hasReference = r < language.DefaultCount();
        if (!hasWord && !hasReference)
            return PastEveryId;
        const quint32 wordId = hasWord ? words.IdAt(w) : 0;
        const quint32 referenceId = hasReference ? language.DefaultWordAt(r)->ID : 0;
        if (hasWord && (!hasReference || wordId < referenceId)) {
            visit(wordId, std::optional(w++), std::optional<quint32>());
            from = quint64(wordId) + 1;
        } else if (!hasWord || referenceId < wordId) {
            visit(referenceId, std::optional<quint32>(), std::optional(r++));
            from = quint64(referenceId) + 1;
        } else {
            visit(wordId, std::optional(w++), std::optional(r++));
            from = quint64(wordId) + 1;
        }
    }
    return w < words.Count() || r < language.DefaultCount() ? from : PastEveryId;
}

// A language against its reference (its default table): how many reference words it translates, how many
// it lacks, how many of its words the reference lacks, and which of its words have problems (kvWordChecks).
// The words are checked in ID order, all at once (Rebuild) or a part at a time (Begin, then Continue until it
// says done), so that a window can show a million words before all are checked. Update keeps the figures
// after a change of one word in a time that does not grow with the number of words.
class TkvWordStatus {
public:
    void Rebuild(const TkvLanguage& language, const TkvCodecs& codecs);
    // Starts checking anew; until the check is complete, the figures count the words checked so far.
    void Begin(const TkvLanguage& language);
    // Checks up to `count` more words; true when every word has been checked.
    bool Continue(const TkvLanguage& language, const TkvCodecs& codecs, quint32 count);
    bool IsComplete() const { return FComplete; }
    // The share of the language's words checked so far, in percent.
    quint32 CheckedPercent(const TkvLanguage& language) const;
    // After the word of this ID was changed, added or deleted; wasInLanguage: it was there before. A word
    // the check has not reached yet is left to the check.
    void Update(const TkvLanguage& language, const TkvCodecs& codecs, quint32 id, bool wasInLanguage);

    bool HasReference() const { return FReferenceCount > 0; }
    quint32 ReferenceCount() const { return FReferenceCount; }
    quint32 Translated() const { return FTranslated; }
    quint32 Missing() const { return FReferenceCount - FTranslated; }
    quint32 Extra() const { return FWordCount - FTranslated; }
    // Words with at least one problem.
    quint32 Problems() const { return quint32(FWithProblems.size()); }
    bool HasProblems(quint32 id) const { return FWithProblems.contains(id); }
    // The IDs of the words with problems, in ascending order.
    QList<quint32> ProblemIds() const;

private:
    quint32 FReferenceCount = 0;
    quint32 FWordCount = 0;
    quint32 FTranslated = 0;
    QSet<quint32> FWithProblems;
    // The check has looked at every word below this ID.
    quint32 FNextId = 0;
    bool FComplete = true;
};

// The reference text of this ID, read through the reference's character set; none when the reference
// lacks the ID.
std::optional<QString> ReferenceTextOf(const TkvLanguage& language, const TkvCodecs& codecs, quint32 id);

// The problems of the word of this ID against its reference text; none for a word the language lacks or
// one without reference.
QList<TkvProblem> ProblemsOfWord(const TkvLanguage& language, const TkvCodecs& codecs, quint32 id);
