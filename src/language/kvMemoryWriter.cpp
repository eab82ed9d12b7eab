/*
 * Writes prepared pairs into the memory's database through three statements prepared once. An
 * insert that ignores duplicate keys comes first; an index row follows when the pair is new, and
 * an update of source, origin and time when it already exists. PreparePair does the hashing and
 * tokenizing beforehand, so this work can happen apart from the writing. Write is called for each
 * pair and tallies new pairs per language. CountNewPairs then adds those tallies to
 * language_pairs, and any failed statement leaves its error in FError.
 */
#include "kvMemoryWriter.h"

#include "kvMemorySchema.h"
#include "kvShownText.h"

namespace {

// Named placeholders: Qt spells a positional one's name out through QString::arg at every bind, which cost a
// fifth of an import of a million pairs.
const QString Lang = QStringLiteral(":lang");
const QString Source = QStringLiteral(":source");
const QString Target = QStringLiteral(":target");
const QString Origin = QStringLiteral(":origin");
const QString Time = QStringLiteral(":time");
const QString SourceKey = QStringLiteral(":source_key");
const QString TargetKey = QStringLiteral(":target_key");
const QString Words = QStringLiteral(":words");

// Qt binds a null string as SQL's NULL, which the memory's columns refuse (and INSERT OR IGNORE would drop
// the row without a word).
QString notNull(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

// The keys and the index text come from the shown text (markers removed), while Pair keeps the
// source with its markers. The pair is moved in last because its fields are read before that.
TkvPreparedPair PreparePair(TkvMemoryPair pair) {
    TkvPreparedPair prepared;
    prepared.Shown = WithoutMarkers(pair.Source);
    prepared.SourceKey = MemorySourceKey(pair.Language, prepared.Shown);
    prepared.TargetKey = MemoryTargetKey(pair.Target);
    prepared.IndexedWords = MemoryIndexedText(pair.Language, prepared.Shown);
    prepared.Pair = std::move(pair);
    return prepared;
}

TkvMemoryWriter::TkvMemoryWriter(const QSqlDatabase& db)
    : FDatabase(db), FInsert(db), FIndex(db), FTouch(db) {
    // The unique index on (source_key, target_key) turns a repeated pair into an ignored insert,
    // which Write detects from the rows affected.
    FInsert.prepare(QStringLiteral(
        "INSERT OR IGNORE INTO pairs(lang, source, target, origin, time, source_key, "
        "target_key) VALUES(:lang, :source, :target, :origin, :time, :source_key, :target_key)"));
    // last_insert_rowid() ties the index row to the pair just inserted, so this statement must run
    // right after a successful FInsert and before any other insert on the connection.
    FIndex.prepare(
        QStringLiteral("INSERT INTO pair_words(rowid, words) VALUES(last_insert_rowid(), :words)"));
    FTouch.prepare(QStringLiteral("UPDATE pairs SET source = :source, origin = :origin, time = :time "
                                  "WHERE source_key = :source_key AND target_key = :target_key"));
}

bool TkvMemoryWriter::Write(const TkvPreparedPair& prepared) {
    const TkvMemoryPair& pair = prepared.Pair;
    // A pair with nothing to show or no translation is skipped and counts as success, not as a
    // failure.
    if (prepared.Shown.isEmpty() || pair.Target.isEmpty())
        return true;
    // Bound values persist between runs of a prepared query, so language, origin and time are
    // rebound only when they change. FNewOfLanguage points at the current language's tally.
    if (FBoundLanguage != pair.Language) {
        FInsert.bindValue(Lang, pair.Language);
        FBoundLanguage = pair.Language;
        FNewOfLanguage = &FNewPairs[pair.Language];
    }
    if (FBoundOrigin != pair.Origin) {
        FInsert.bindValue(Origin, notNull(pair.Origin));
        FTouch.bindValue(Origin, notNull(pair.Origin));
        FBoundOrigin = pair.Origin;
    }
    if (FBoundTime != pair.Time) {
        FInsert.bindValue(Time, pair.Time);
        FBoundTime = pair.Time;
    }
    FInsert.bindValue(Source, pair.Source);
    FInsert.bindValue(Target, pair.Target);
    FInsert.bindValue(SourceKey, prepared.SourceKey);
    FInsert.bindValue(TargetKey, prepared.TargetKey);
    if (!run(FInsert))
        return false;
    // One affected row means a new pair; zero means its keys already existed and the insert was
    // ignored.
    if (FInsert.numRowsAffected() == 1) {
        FIndex.bindValue(Words, prepared.IndexedWords);
        ++*FNewOfLanguage;
        return run(FIndex);
    }
    // An existing pair takes this pair's source, origin and time, so the latest write wins.
    FTouch.bindValue(Source, pair.Source);
    FTouch.bindValue(Time, pair.Time);
    FTouch.bindValue(SourceKey, prepared.SourceKey);
    FTouch.bindValue(TargetKey, prepared.TargetKey);
    return run(FTouch);
}

// Each language's tally is added to its stored count. With fr stored as 100 and 5 new pairs, the
// row becomes 105; a language not yet stored gets a new row.
bool TkvMemoryWriter::CountNewPairs() {
    QSqlQuery count(FDatabase);
    count.prepare(QStringLiteral("INSERT INTO language_pairs(lang, pairs) VALUES(?, ?) "
                                 "ON CONFLICT(lang) DO UPDATE SET pairs = pairs + excluded.pairs"));
    for (auto counted = FNewPairs.cbegin(); counted != FNewPairs.cend(); ++counted) {
        count.bindValue(0, counted.key());
        count.bindValue(1, counted.value());
        if (!run(count))
            return false;
    }
    return true;
}

qsizetype TkvMemoryWriter::NewPairs() const {
    qsizetype total = 0;
    for (const qint64 count : FNewPairs)
        total += count;
    return total;
}

// Only the latest failure is kept; FError is overwritten on each failed run.
bool TkvMemoryWriter::run(QSqlQuery& query) {
    if (query.exec())
        return true;
    FError = query.lastError();
    return false;
}
