#pragma once

#include "kvFileRoutines.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

// A translation memory: pairs of a reference text and its translation into one language, kept across files
// and days in an SQLite database, and the suggestions it makes for a reference text. Texts are stored as
// they read (UTF-8 in the database), each decoded through its own file's character set before it comes here.
//
// Several processes may use one memory at once (write-ahead log, a busy timeout). Every failure comes back
// as a result with a reason; none of them is meant to stop the editing of a file.

struct TkvMemoryPair {
    QString Language; // MemoryLanguage() of the translation
    QString Source;
    QString Target;
    QString Origin;  // the file it was learnt from
    qint64 Time = 0; // when, seconds since 1970 (UTC)
};

struct TkvSuggestion {
    int Percent = 0; // kvSimilarity's percentage of the two reference texts
    QString Source;  // the reference text the suggestion translates
    QString Target;
    QString Origin;
};

// A pair with what learning it takes worked out beforehand, which may be done on another thread while
// other pairs are written (PreparePair).
struct TkvPreparedPair {
    TkvMemoryPair Pair;
    QString Shown; // the reference without markers; nothing is learnt where it or the translation is empty
    qint64 SourceKey = 0;
    qint64 TargetKey = 0;
    QString IndexedWords;
};

TkvPreparedPair PreparePair(TkvMemoryPair pair);

enum class TkvPairBatch { Pairs, Finished, Failed };

// The memory's name of a target language: its language ID, or for ID 0 its English name ("0:Klingon").
QString MemoryLanguage(qint32 langId, const QString& englishName);

// Where the editor and kvlg keep the memory unless told otherwise: memory.sqlite in the program's
// application data folder (the program's names must be set, SetProgramNames).
QString DefaultMemoryPath();

// Suggestions are shown from this percentage up, at most this many.
constexpr int LeastSuggestedPercent = 60;
constexpr int MostSuggestions = 9;

class TkvTranslationMemory {
public:
    TkvTranslationMemory();
    ~TkvTranslationMemory();
    TkvTranslationMemory(const TkvTranslationMemory&) = delete;
    TkvTranslationMemory& operator=(const TkvTranslationMemory&) = delete;

    // Opens the memory, making the file and its folder when there is none. A file that is no memory (or a
    // damaged one) is moved aside and a new memory started; MovedAside() then names where it went.
    TkvFileResult Open(const QString& path);
    bool IsOpen() const;
    QString Path() const { return FPath; }
    QString MovedAside() const { return FMovedAside; }

    // Learns the pairs in one transaction; a pair already known (the same language, shown reference and
    // translation) takes the new origin and time. added receives how many were new.
    TkvFileResult Add(const QList<TkvMemoryPair>& pairs, qsizetype* added = nullptr);

    // The same for pairs that come a batch at a time (while the rest are being read): nextBatch fills the
    // list and says Pairs, or says Finished (the pairs are kept) or Failed (none of them are).
    TkvFileResult AddEach(const std::function<TkvPairBatch(QList<TkvPreparedPair>&)>& nextBatch,
                          qsizetype* added = nullptr);

    // The best translations of texts like the reference, best first: equal texts, then those at least
    // `atLeast` percent alike among the memory's likeliest candidates; each translation once.
    QList<TkvSuggestion> Suggestions(const QString& reference, const QString& language,
                                     int atLeast = LeastSuggestedPercent, int most = MostSuggestions) const;

    // Every different translation of texts equal to the reference (markers left out).
    QStringList ExactTranslations(const QString& reference, const QString& language) const;

    // Each pair of the language (of every language for an empty one), in the order they were learnt.
    TkvFileResult ForEachPair(const QString& language,
                              const std::function<void(const TkvMemoryPair&)>& take) const;

    // The same scoring over every pair of the language, without the index: what the index saves.
    QList<TkvSuggestion> ScanSuggestions(const QString& reference, const QString& language,
                                         int atLeast = LeastSuggestedPercent,
                                         int most = MostSuggestions) const;

private:
    TkvFileResult OpenConnection();
    void Close();
    // The word index's tokens of the text's rarest words in the language, rarest first, and at most how
    // many pairs have one of them (the sum of their counts).
    struct Candidates {
        QStringList Tokens;
        qint64 AtMost = 0;
    };
    Candidates CandidateTokens(const QString& shownReference, const QString& language) const;

    // The statements a suggestion runs, prepared once for the connection: each suggestion asks the same
    // questions, and preparing them was a tenth of its time.
    struct Statements;
    Statements& Prepared() const;

    QString FConnection;
    mutable std::unique_ptr<Statements> FStatements;
    QString FPath;
    QString FMovedAside;
};
