#include "kvWordStatus.h"

#include "kvEncodings.h"
#include "kvLanguage.h"

#include <algorithm>

void TkvWordStatus::Rebuild(const TkvLanguage& language, const TkvTextCodec& codec) {
    FReferenceCount = language.DefaultCount();
    FWordCount = language.Count();
    FTranslated = 0;
    FWithProblems.clear();
    // Both tables are sorted by ID: one walk pairs each word with its reference word.
    quint32 r = 0;
    for (quint32 w = 0; w < language.Count(); ++w) {
        const TkvWordView word = *language.WordAt(w);
        while (r < language.DefaultCount() && language.DefaultWordAt(r)->ID < word.ID)
            ++r;
        const auto reference = language.DefaultWordAt(r);
        if (!reference || reference->ID != word.ID)
            continue;
        ++FTranslated;
        if (!CheckWord(word.ID, word.Text, reference->Text, codec).isEmpty())
            FWithProblems.insert(word.ID);
    }
}

void TkvWordStatus::Update(const TkvLanguage& language, const TkvTextCodec& codec, quint32 id,
                           bool wasInLanguage) {
    quint32 index = 0;
    const bool isInLanguage = language.Find(id, index);
    quint32 referenceIndex = 0;
    const bool inReference = language.DefaultFind(id, referenceIndex);
    FWordCount = FWordCount + (isInLanguage ? 1 : 0) - (wasInLanguage ? 1 : 0);
    if (inReference)
        FTranslated = FTranslated + (isInLanguage ? 1 : 0) - (wasInLanguage ? 1 : 0);
    if (IssuesOfWord(language, codec, id).isEmpty())
        FWithProblems.remove(id);
    else
        FWithProblems.insert(id);
}

QList<quint32> TkvWordStatus::ProblemIds() const {
    QList<quint32> ids(FWithProblems.cbegin(), FWithProblems.cend());
    std::sort(ids.begin(), ids.end());
    return ids;
}

QList<TkvIssue> IssuesOfWord(const TkvLanguage& language, const TkvTextCodec& codec, quint32 id) {
    quint32 index = 0;
    quint32 referenceIndex = 0;
    if (!language.Find(id, index) || !language.DefaultFind(id, referenceIndex))
        return {};
    return CheckWord(id, language.WordAt(index)->Text, language.DefaultWordAt(referenceIndex)->Text, codec);
}
