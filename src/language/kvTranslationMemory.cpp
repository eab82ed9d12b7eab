#include "kvTranslationMemory.h"

#include "kvMemorySchema.h"
#include "kvMemoryWriter.h"
#include "kvShownText.h"
#include "kvSimilarity.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <algorithm>
#include <atomic>
#include <limits>

namespace {

// How many likely candidates the word index gives for scoring, and how many of a reference's words it
// looks for at most (the rarest).
constexpr int CandidateCount = 1000;
// Up to this many pairs with one of the words, scoring them all costs less than FTS5's rank of them
// (measured: a sample of queries took 32 ms with the rank from 1,000 pairs up, 22 to 24 ms from 3,000 to
// 8,000 up).
constexpr qint64 UnrankedCandidates = 4000;
constexpr qsizetype MostCandidateWords = 32;
// A word in more than one in this many pairs says little about a text; it is left out of the search
// unless the text has no rarer word.
constexpr qint64 CommonWordShare = 50;

QString nextConnectionName() {
    static std::atomic<int> count{0};
    return QStringLiteral("kvTranslationMemory%1").arg(++count);
}

// Scores each candidate (a pair's id and reference) against the shown reference text; one from atLeast to
// atMost percent reads its translation and is found. Most candidates score below: their translations are
// never read.
void scoreCandidates(QSqlQuery& candidates, QSqlQuery& translation, const QString& shown, int atLeast,
                     int atMost, QList<TkvSuggestion>& found) {
    while (candidates.next()) {
        const QString source = candidates.value(1).toString();
        const int percent = ShownSimilarityPercent(shown, WithoutMarkers(source), atLeast);
        if (percent < atLeast || percent > atMost)
            continue;
        translation.bindValue(0, candidates.value(0));
        if (translation.exec() && translation.next())
            found.append({percent, source, translation.value(0).toString(), translation.value(1).toString()});
        translation.finish();
    }
    candidates.finish();
}

// Orders suggestions best first and keeps each translation once, at most `most`.
QList<TkvSuggestion> bestSuggestions(QList<TkvSuggestion> found, int most) {
    std::stable_sort(found.begin(), found.end(),
                     [](const TkvSuggestion& a, const TkvSuggestion& b) { return a.Percent > b.Percent; });
    QList<TkvSuggestion> best;
    QSet<QString> targets;
    for (TkvSuggestion& suggestion : found) {
        if (best.size() == most)
            break;
        if (targets.contains(suggestion.Target))
            continue;
        targets.insert(suggestion.Target);
        best.append(std::move(suggestion));
    }
    return best;
}

} // namespace

struct TkvTranslationMemory::Statements {
    QSqlQuery Exact;
    QSqlQuery LanguagePairs;
    QSqlQuery Ranked;
    QSqlQuery Unranked;
    QSqlQuery Translation;
};

QString MemoryLanguage(qint32 langId, const QString& englishName) {
    return langId != 0 ? QString::number(langId) : QStringLiteral("0:") + englishName;
}

QString DefaultMemoryPath() {
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
           QStringLiteral("/memory.sqlite");
}

TkvTranslationMemory::TkvTranslationMemory() = default;

TkvTranslationMemory::~TkvTranslationMemory() {
    Close();
}

bool TkvTranslationMemory::IsOpen() const {
    return !FConnection.isEmpty() && QSqlDatabase::database(FConnection, false).isOpen();
}

void TkvTranslationMemory::Close() {
    FStatements.reset(); // before their connection goes
    if (FConnection.isEmpty())
        return;
    QSqlDatabase::database(FConnection, false).close();
    QSqlDatabase::removeDatabase(FConnection);
    FConnection.clear();
}

TkvFileResult TkvTranslationMemory::Open(const QString& path) {
    Close();
    FPath = path;
    FMovedAside.clear();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return TkvFileResult::Failure(TkvFileStatus::Unwritable,
                                      QStringLiteral("the folder %1 cannot be made")
                                          .arg(QDir::toNativeSeparators(QFileInfo(path).absolutePath())));
    TkvFileResult result = OpenConnection();
    if (result.Status != TkvFileStatus::Damaged)
        return result;
    // A file that is no memory is kept for whoever wants to look at it; the memory starts again.
    Close();
    QString aside = path + QStringLiteral(".damaged-") +
                    QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    for (int n = 2; QFileInfo::exists(aside); ++n)
        aside = aside.section(u'~', 0, 0) + QStringLiteral("~%1").arg(n);
    if (!QFile::rename(path, aside))
        return TkvFileResult::Failure(TkvFileStatus::Damaged,
                                      result.Reason + QStringLiteral("; it cannot be moved aside"));
    for (const char* suffix : {"-wal", "-shm"})
        QFile::rename(path + QLatin1String(suffix), aside + QLatin1String(suffix));
    FMovedAside = aside;
    return OpenConnection();
}

TkvFileResult TkvTranslationMemory::OpenConnection() {
    FConnection = nextConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), FConnection);
    if (!db.isValid())
        return TkvFileResult::Failure(TkvFileStatus::Unreadable,
                                      QStringLiteral("Qt's SQLite driver (QSQLITE) is not installed"));
    db.setDatabaseName(FPath);
    // Another editor or kvlg writing: wait for it rather than fail.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
    if (!db.open())
        return MemorySqlFailure(db.lastError());
    QSqlQuery query(db);
    if (!ExecPatiently(query, QStringLiteral("PRAGMA user_version")) || !query.next())
        return MemorySqlFailure(query.lastError());
    const int version = query.value(0).toInt();
    query.finish(); // a statement left open would keep the schema's transaction from committing
    if (version > MemorySchemaVersion)
        return TkvFileResult::Failure(TkvFileStatus::UnsupportedVersion,
                                      QStringLiteral("it was made by a newer version of the program"));
    // Readers do not wait for the writer, and a write that breaks off leaves the file whole.
    if (!ExecPatiently(query, QStringLiteral("PRAGMA journal_mode=WAL")))
        return MemorySqlFailure(query.lastError());
    // The key index and the word index take their pages at random: with SQLite's 2 MB page cache an import
    // of a million pairs read most pages back from the system again and again.
    if (!query.exec(QStringLiteral("PRAGMA cache_size = -65536")))
        return MemorySqlFailure(query.lastError());
    query.finish();
    if (version > 0 &&
        (!query.exec(QStringLiteral("SELECT id, lang, source, target, origin, time, source_key, "
                                    "target_key FROM pairs LIMIT 1")) ||
         !query.exec(QStringLiteral("SELECT rowid FROM pair_words LIMIT 1"))))
        return TkvFileResult::Failure(TkvFileStatus::Damaged, query.lastError().databaseText());
    query.finish();
    return version == MemorySchemaVersion ? TkvFileResult::Success() : PrepareMemorySchema(db);
}

TkvFileResult TkvTranslationMemory::Add(const QList<TkvMemoryPair>& pairs, qsizetype* added) {
    bool given = false;
    return AddEach(
        [&](QList<TkvPreparedPair>& batch) {
            if (given)
                return TkvPairBatch::Finished;
            batch.reserve(pairs.size());
            for (const TkvMemoryPair& pair : pairs)
                batch.append(PreparePair(pair));
            given = true;
            return TkvPairBatch::Pairs;
        },
        added);
}

TkvFileResult
TkvTranslationMemory::AddEach(const std::function<TkvPairBatch(QList<TkvPreparedPair>&)>& nextBatch,
                              qsizetype* added) {
    if (added)
        *added = 0;
    if (!IsOpen())
        return TkvFileResult::Failure(TkvFileStatus::Unwritable, QStringLiteral("the memory is not open"));
    QSqlDatabase db = QSqlDatabase::database(FConnection, false);
    TkvMemoryTransaction transaction(db);
    if (const TkvFileResult begun = transaction.Begin(); !begun.Ok())
        return begun;
    TkvMemoryWriter writer(db);
    QList<TkvPreparedPair> pairs;
    for (TkvPairBatch status; (status = nextBatch(pairs)) != TkvPairBatch::Finished;) {
        if (status == TkvPairBatch::Failed)
            return TkvFileResult::Failure(TkvFileStatus::Damaged,
                                          QStringLiteral("the pairs could not be read"));
        for (const TkvPreparedPair& pair : std::as_const(pairs))
            if (!writer.Write(pair))
                return MemorySqlFailure(writer.Error());
    }
    if (!writer.CountNewPairs())
        return MemorySqlFailure(writer.Error());
    if (const TkvFileResult committed = transaction.Commit(); !committed.Ok())
        return committed;
    if (added)
        *added = writer.NewPairs();
    return TkvFileResult::Success();
}

TkvTranslationMemory::Statements& TkvTranslationMemory::Prepared() const {
    if (FStatements)
        return *FStatements;
    const QSqlDatabase db = QSqlDatabase::database(FConnection, false);
    FStatements.reset(
        new Statements{QSqlQuery(db), QSqlQuery(db), QSqlQuery(db), QSqlQuery(db), QSqlQuery(db)});
    Statements& prepared = *FStatements;
    prepared.Exact.prepare(
        QStringLiteral("SELECT source, target, origin, lang FROM pairs WHERE source_key = ?"));
    prepared.LanguagePairs.prepare(QStringLiteral("SELECT pairs FROM language_pairs WHERE lang = ?"));
    // Another language whose letters and digits are the same ("0:Foo" and "0:foo") shares the tokens.
    const QString candidates =
        QStringLiteral("SELECT p.id, p.source FROM pair_words JOIN pairs p "
                       "ON p.id = pair_words.rowid WHERE pair_words MATCH ? AND p.lang = ?");
    prepared.Ranked.setForwardOnly(true);
    prepared.Ranked.prepare(candidates + QStringLiteral(" ORDER BY rank LIMIT %1").arg(CandidateCount));
    prepared.Unranked.setForwardOnly(true);
    prepared.Unranked.prepare(candidates);
    prepared.Translation.prepare(QStringLiteral("SELECT target, origin FROM pairs WHERE id = ?"));
    return prepared;
}

TkvTranslationMemory::Candidates TkvTranslationMemory::CandidateTokens(const QString& shownReference,
                                                                       const QString& language) const {
    const QStringList tokens = MemoryWordTokens(language, shownReference);
    if (tokens.isEmpty())
        return {};
    QSqlQuery& count = Prepared().LanguagePairs;
    count.bindValue(0, language);
    const qint64 languagePairs = count.exec() && count.next() ? count.value(0).toLongLong() : 0;
    count.finish();
    QSqlQuery query(QSqlDatabase::database(FConnection, false));
    QStringList marks;
    for (qsizetype i = 0; i < tokens.size(); ++i)
        marks << QStringLiteral("?");
    query.prepare(
        QStringLiteral("SELECT term, doc FROM pair_vocabulary WHERE term IN (%1)").arg(marks.join(u',')));
    for (const QString& token : tokens)
        query.addBindValue(token);
    QHash<QString, qint64> documents;
    if (query.exec())
        while (query.next())
            documents.insert(query.value(0).toString(), query.value(1).toLongLong());
    QStringList rare;
    const qint64 common = std::max<qint64>(1000, languagePairs / CommonWordShare);
    for (const QString& token : tokens)
        if (documents.value(token) <= common)
            rare << token;
    QStringList chosen = rare.isEmpty() ? tokens : rare;
    std::stable_sort(chosen.begin(), chosen.end(), [&](const QString& a, const QString& b) {
        return documents.value(a) < documents.value(b);
    });
    Candidates candidates;
    candidates.Tokens = chosen.mid(0, MostCandidateWords);
    for (const QString& token : std::as_const(candidates.Tokens))
        candidates.AtMost += documents.value(token);
    return candidates;
}

QList<TkvSuggestion> TkvTranslationMemory::Suggestions(const QString& reference, const QString& language,
                                                       int atLeast, int most) const {
    if (!IsOpen())
        return {};
    const QString shown = WithoutMarkers(reference);
    Statements& prepared = Prepared();
    QList<TkvSuggestion> found;
    QSqlQuery& exact = prepared.Exact;
    exact.bindValue(0, MemorySourceKey(language, shown));
    if (exact.exec())
        while (exact.next())
            if (exact.value(3).toString() == language && WithoutMarkers(exact.value(0).toString()) == shown)
                found.append(
                    {100, exact.value(0).toString(), exact.value(1).toString(), exact.value(2).toString()});
    exact.finish();
    const Candidates candidates = atLeast < 100 ? CandidateTokens(shown, language) : Candidates();
    if (!candidates.Tokens.isEmpty()) {
        QStringList quoted;
        for (const QString& token : candidates.Tokens)
            quoted << u'"' + token + u'"';
        // The index's rank picks the likeliest candidates where there are many; where there are fewer, every
        // one is scored and the rank is spared.
        QSqlQuery& fuzzy = candidates.AtMost > UnrankedCandidates ? prepared.Ranked : prepared.Unranked;
        fuzzy.bindValue(0, quoted.join(QStringLiteral(" OR ")));
        fuzzy.bindValue(1, language);
        if (fuzzy.exec()) // equal texts came from the key
            scoreCandidates(fuzzy, prepared.Translation, shown, atLeast, 99, found);
    }
    return bestSuggestions(std::move(found), most);
}

QList<TkvSuggestion> TkvTranslationMemory::ScanSuggestions(const QString& reference, const QString& language,
                                                           int atLeast, int most) const {
    if (!IsOpen())
        return {};
    QSqlQuery scan(QSqlDatabase::database(FConnection, false));
    scan.setForwardOnly(true);
    scan.prepare(QStringLiteral("SELECT id, source FROM pairs WHERE lang = ?"));
    scan.addBindValue(language);
    QList<TkvSuggestion> found;
    if (scan.exec())
        scoreCandidates(scan, Prepared().Translation, WithoutMarkers(reference), atLeast, 100, found);
    return bestSuggestions(std::move(found), most);
}

QStringList TkvTranslationMemory::ExactTranslations(const QString& reference, const QString& language) const {
    QStringList targets;
    for (const TkvSuggestion& suggestion :
         Suggestions(reference, language, 100, std::numeric_limits<int>::max()))
        targets << suggestion.Target;
    return targets;
}

TkvFileResult TkvTranslationMemory::ForEachPair(const QString& language,
                                                const std::function<void(const TkvMemoryPair&)>& take) const {
    if (!IsOpen())
        return TkvFileResult::Failure(TkvFileStatus::Unreadable, QStringLiteral("the memory is not open"));
    QSqlQuery query(QSqlDatabase::database(FConnection, false));
    query.setForwardOnly(true);
    const QString select = QStringLiteral("SELECT lang, source, target, origin, time FROM pairs");
    if (language.isEmpty()) {
        query.prepare(select + QStringLiteral(" ORDER BY id"));
    } else {
        query.prepare(select + QStringLiteral(" WHERE lang = ? ORDER BY id"));
        query.addBindValue(language);
    }
    if (!query.exec())
        return MemorySqlFailure(query.lastError());
    while (query.next())
        take({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
              query.value(3).toString(), query.value(4).toLongLong()});
    return query.lastError().isValid() ? MemorySqlFailure(query.lastError()) : TkvFileResult::Success();
}
