#pragma once

#include "kvWordChecks.h"

#include <QList>
#include <QSet>
#include <QtGlobal>

class TkvLanguage;
class TkvTextCodec;

// A language against its reference (its default table): how many reference words it translates, how many
// it lacks, how many of its words the reference lacks, and which of its words have problems (kvWordChecks).
// Rebuild walks both tables once; Update keeps the figures after a change of one word in a time that does
// not grow with the number of words.
class TkvWordStatus {
public:
    void Rebuild(const TkvLanguage& language, const TkvTextCodec& codec);
    // After the word of this ID was changed, added or deleted; wasInLanguage: it was there before.
    void Update(const TkvLanguage& language, const TkvTextCodec& codec, quint32 id, bool wasInLanguage);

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
};

// The problems of the word of this ID against its reference text; none for a word the language lacks or
// one without reference.
QList<TkvIssue> IssuesOfWord(const TkvLanguage& language, const TkvTextCodec& codec, quint32 id);
