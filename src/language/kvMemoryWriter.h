#pragma once

#include "kvTranslationMemory.h"

#include <QHash>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <optional>

// Learns pairs one by one inside a transaction that the caller holds: a new pair goes into the pairs and the
// word index, a known one (the same language, shown reference and translation) takes the new origin and time.
class TkvMemoryWriter {
public:
    explicit TkvMemoryWriter(const QSqlDatabase& db);

    // False when a statement failed; Error() says why.
    bool Write(const TkvPreparedPair& prepared);
    // Adds the new pairs to their languages' counts; once, after the last pair.
    bool CountNewPairs();
    qsizetype NewPairs() const;
    QSqlError Error() const { return FError; }

private:
    bool run(QSqlQuery& query);

    QSqlDatabase FDatabase;
    QSqlQuery FInsert;
    QSqlQuery FIndex;
    QSqlQuery FTouch;
    // A bound value stays bound from one execution to the next: the language, the origin and the time, the
    // same for long runs of pairs, are bound when they change.
    std::optional<QString> FBoundLanguage;
    std::optional<QString> FBoundOrigin;
    std::optional<qint64> FBoundTime;
    QHash<QString, qint64> FNewPairs;
    qint64* FNewOfLanguage = nullptr; // FNewPairs' count of the bound language
    QSqlError FError;
};
