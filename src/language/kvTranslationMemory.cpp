#include "kvTranslationMemory.h"

#include "kvShownText.h"
#include "kvSimilarity.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <limits>

namespace {

constexpr int SchemaVersion = 1;
// SQLite's codes for a file that is no database, and for a damaged one.
const QString NotADatabase = QStringLiteral("26");
const QString Corrupt = QStringLiteral("11");
// How many likely candidates the word index gives for scoring, and how many of a reference's words it
// looks for at most (the rarest).
constexpr int CandidateCount = 1000;
constexpr qsizetype MostCandidateWords = 32;
// A word in more than one in this many pairs says little about a text; it is left out of the search
// unless the text has no rarer word.
constexpr qint64 CommonWordShare = 50;

const char* const Schema[] = {
    "CREATE TABLE IF NOT EXISTS pairs(id INTEGER PRIMARY KEY, lang TEXT NOT NULL, source TEXT NOT NULL, "
    "target TEXT NOT NULL, origin TEXT NOT NULL, time INTEGER NOT NULL, source_key INTEGER NOT NULL, "
    "target_key INTEGER NOT NULL)",
    // One row for each language, shown reference and translation.
    "CREATE UNIQUE INDEX IF NOT EXISTS pair_keys ON pairs(source_key, target_key)",
    // The words of each shown reference, and a token for its language, for the fuzzy search; the texts
    // themselves are in pairs only.
    "CREATE VIRTUAL TABLE IF NOT EXISTS pair_words USING fts5(lang, source, content='', detail=column)",
    "CREATE VIRTUAL TABLE IF NOT EXISTS pair_vocabulary USING fts5vocab(pair_words, 'row')",
};

// A stable 64-bit hash (FNV-1a) of the texts' UTF-16 code units, a zero between them.
qint64 textKey(std::initializer_list<QStringView> texts) {
    quint64 hash = 14695981039346656037ULL;
    for (const QStringView text : texts) {
        for (const QChar character : text) {
            hash = (hash ^ character.unicode()) * 1099511628211ULL;
        }
        hash = hash * 1099511628211ULL;
    }
    return qint64(hash);
}

qint64 sourceKey(const QString& language, const QString& shownSource) {
    return textKey({language, shownSource});
}

// The word index's token of a language: letters and digits only, so that it stays one word.
QString languageToken(const QString& language) {
    QString token = QStringLiteral("l");
    for (const QChar character : language)
        if (character.isLetterOrNumber())
            token += character.toLower();
    return token;
}

TkvFileResult sqlFailure(const QSqlError& error) {
    const bool damaged = error.nativeErrorCode() == NotADatabase || error.nativeErrorCode() == Corrupt;
    return TkvFileResult::Failure(damaged ? TkvFileStatus::Damaged : TkvFileStatus::Unreadable,
                                  error.databaseText().isEmpty() ? error.text() : error.databaseText());
}

// Runs a statement that takes a lock, trying again while another process holds it. SQLite's busy timeout
// covers most waits, but not all: a change of the journal mode and a write-ahead log that another process
// is setting up come back busy at once.
bool execPatiently(QSqlQuery& query, const QString& statement) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (query.exec(statement))
            return true;
        const QString code = query.lastError().nativeErrorCode();
        if (code != QStringLiteral("5") && code != QStringLiteral("6") && code != QStringLiteral("517"))
            return false;
        QThread::msleep(50);
    }
    return false;
}

// Qt binds a null string as SQL's NULL, which the memory's columns refuse (and INSERT OR IGNORE would
// drop the row without a word).
QString notNull(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

QString nextConnectionName() {
    static std::atomic<int> count{0};
    return QStringLiteral("kvTranslationMemory%1").arg(++count);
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
        return sqlFailure(db.lastError());
    QSqlQuery query(db);
    if (!execPatiently(query, QStringLiteral("PRAGMA user_version")) || !query.next())
        return sqlFailure(query.lastError());
    const int version = query.value(0).toInt();
    query.finish(); // a statement left open would keep the schema's transaction from committing
    if (version > SchemaVersion)
        return TkvFileResult::Failure(TkvFileStatus::UnsupportedVersion,
                                      QStringLiteral("it was made by a newer version of the program"));
    // Readers do not wait for the writer, and a write that breaks off leaves the file whole.
    if (!execPatiently(query, QStringLiteral("PRAGMA journal_mode=WAL")))
        return sqlFailure(query.lastError());
    // The key index and the word index take their pages at random: with SQLite's 2 MB page cache an import
    // of a million pairs read most pages back from the system again and again.
    if (!query.exec(QStringLiteral("PRAGMA cache_size = -65536")))
        return sqlFailure(query.lastError());
    query.finish();
    if (version == 0)
        return CreateSchema();
    if (!query.exec(QStringLiteral("SELECT id, lang, source, target, origin, time, source_key, target_key "
                                   "FROM pairs LIMIT 1")) ||
        !query.exec(QStringLiteral("SELECT rowid FROM pair_words LIMIT 1")))
        return TkvFileResult::Failure(TkvFileStatus::Damaged, query.lastError().databaseText());
    return TkvFileResult::Success();
}

TkvFileResult TkvTranslationMemory::CreateSchema() {
    QSqlDatabase db = QSqlDatabase::database(FConnection, false);
    QSqlQuery query(db);
    // Another process may be making the same memory: the first to hold the write lock makes it.
    if (!execPatiently(query, QStringLiteral("BEGIN IMMEDIATE")))
        return sqlFailure(query.lastError());
    const auto rollBack = [&query](const TkvFileResult& result) {
        query.exec(QStringLiteral("ROLLBACK"));
        return result;
    };
    if (!query.exec(QStringLiteral("SELECT (SELECT user_version FROM pragma_user_version), "
                                   "(SELECT count(*) FROM sqlite_master)")) ||
        !query.next())
        return rollBack(sqlFailure(query.lastError()));
    const int version = query.value(0).toInt();
    const int tables = query.value(1).toInt();
    query.finish();
    if (version == SchemaVersion)
        return query.exec(QStringLiteral("COMMIT")) ? TkvFileResult::Success()
                                                    : sqlFailure(query.lastError());
    if (tables > 0)
        return rollBack(
            TkvFileResult::Failure(TkvFileStatus::Damaged, QStringLiteral("it is no translation memory")));
    for (const char* statement : Schema) {
        if (!query.exec(QString::fromLatin1(statement))) {
            const TkvFileResult failed = sqlFailure(query.lastError());
            return rollBack(failed.Status == TkvFileStatus::Damaged
                                ? failed
                                : TkvFileResult::Failure(TkvFileStatus::Unwritable, failed.Reason));
        }
    }
    if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(SchemaVersion)) ||
        !query.exec(QStringLiteral("COMMIT")))
        return rollBack(sqlFailure(query.lastError()));
    return TkvFileResult::Success();
}

TkvFileResult TkvTranslationMemory::Add(const QList<TkvMemoryPair>& pairs, qsizetype* added) {
    if (added)
        *added = 0;
    if (!IsOpen())
        return TkvFileResult::Failure(TkvFileStatus::Unwritable, QStringLiteral("the memory is not open"));
    QSqlDatabase db = QSqlDatabase::database(FConnection, false);
    QSqlQuery begin(db);
    if (!execPatiently(begin, QStringLiteral("BEGIN IMMEDIATE")))
        return sqlFailure(begin.lastError());
    QSqlQuery insert(db);
    QSqlQuery index(db);
    QSqlQuery touch(db);
    // Named placeholders: Qt spells a positional one's name out through QString::arg at every bind, which
    // cost a fifth of an import of a million pairs.
    const QString lang = QStringLiteral(":lang");
    const QString source = QStringLiteral(":source");
    const QString target = QStringLiteral(":target");
    const QString origin = QStringLiteral(":origin");
    const QString time = QStringLiteral(":time");
    const QString sourceKeyName = QStringLiteral(":source_key");
    const QString targetKeyName = QStringLiteral(":target_key");
    const QString rowId = QStringLiteral(":rowid");
    insert.prepare(QStringLiteral(
        "INSERT OR IGNORE INTO pairs(lang, source, target, origin, time, source_key, "
        "target_key) VALUES(:lang, :source, :target, :origin, :time, :source_key, :target_key)"));
    index.prepare(
        QStringLiteral("INSERT INTO pair_words(rowid, lang, source) VALUES(:rowid, :lang, :source)"));
    touch.prepare(QStringLiteral("UPDATE pairs SET source = :source, origin = :origin, time = :time "
                                 "WHERE source_key = :source_key AND target_key = :target_key"));
    const auto fail = [&](const QSqlQuery& failed) {
        const TkvFileResult result = sqlFailure(failed.lastError());
        begin.exec(QStringLiteral("ROLLBACK"));
        if (added)
            *added = 0;
        return result;
    };
    // A bound value stays bound from one execution to the next: the language and the origin, the same for
    // long runs of pairs, are bound when they change.
    std::optional<QString> boundLanguage;
    std::optional<QString> boundOrigin;
    for (const TkvMemoryPair& pair : pairs) {
        const QString shown = WithoutMarkers(pair.Source);
        if (shown.isEmpty() || pair.Target.isEmpty())
            continue;
        const qint64 key = sourceKey(pair.Language, shown);
        const qint64 targetKey = textKey({pair.Target});
        if (boundLanguage != pair.Language) {
            insert.bindValue(lang, pair.Language);
            index.bindValue(lang, languageToken(pair.Language));
            boundLanguage = pair.Language;
        }
        if (boundOrigin != pair.Origin) {
            insert.bindValue(origin, notNull(pair.Origin));
            touch.bindValue(origin, notNull(pair.Origin));
            boundOrigin = pair.Origin;
        }
        insert.bindValue(source, pair.Source);
        insert.bindValue(target, pair.Target);
        insert.bindValue(time, pair.Time);
        insert.bindValue(sourceKeyName, key);
        insert.bindValue(targetKeyName, targetKey);
        if (!insert.exec())
            return fail(insert);
        if (insert.numRowsAffected() == 1) {
            index.bindValue(rowId, insert.lastInsertId());
            index.bindValue(source, shown);
            if (!index.exec())
                return fail(index);
            if (added)
                ++*added;
        } else {
            touch.bindValue(source, pair.Source);
            touch.bindValue(time, pair.Time);
            touch.bindValue(sourceKeyName, key);
            touch.bindValue(targetKeyName, targetKey);
            if (!touch.exec())
                return fail(touch);
        }
    }
    if (!begin.exec(QStringLiteral("COMMIT")))
        return fail(begin);
    return TkvFileResult::Success();
}

QStringList TkvTranslationMemory::CandidateWords(const QString& shownReference) const {
    const QStringList words = WordsOfText(shownReference);
    if (words.isEmpty())
        return words;
    QSqlDatabase db = QSqlDatabase::database(FConnection, false);
    QSqlQuery query(db);
    qint64 pairCount = 0;
    if (query.exec(QStringLiteral("SELECT max(id) FROM pairs")) && query.next())
        pairCount = query.value(0).toLongLong();
    QStringList marks;
    for (qsizetype i = 0; i < words.size(); ++i)
        marks << QStringLiteral("?");
    query.prepare(
        QStringLiteral("SELECT term, doc FROM pair_vocabulary WHERE term IN (%1)").arg(marks.join(u',')));
    for (const QString& word : words)
        query.addBindValue(word);
    QHash<QString, qint64> documents;
    if (query.exec())
        while (query.next())
            documents.insert(query.value(0).toString(), query.value(1).toLongLong());
    QStringList rare;
    const qint64 common = std::max<qint64>(1000, pairCount / CommonWordShare);
    for (const QString& word : words)
        if (documents.value(word) <= common)
            rare << word;
    QStringList chosen = rare.isEmpty() ? words : rare;
    std::stable_sort(chosen.begin(), chosen.end(), [&](const QString& a, const QString& b) {
        return documents.value(a) < documents.value(b);
    });
    return chosen.mid(0, MostCandidateWords);
}

QList<TkvSuggestion> TkvTranslationMemory::Suggestions(const QString& reference, const QString& language,
                                                       int atLeast, int most) const {
    if (!IsOpen())
        return {};
    const QString shown = WithoutMarkers(reference);
    QSqlDatabase db = QSqlDatabase::database(FConnection, false);
    QList<TkvSuggestion> found;
    QSqlQuery exact(db);
    exact.prepare(QStringLiteral("SELECT source, target, origin, lang FROM pairs WHERE source_key = ?"));
    exact.addBindValue(sourceKey(language, shown));
    if (exact.exec())
        while (exact.next())
            if (exact.value(3).toString() == language && WithoutMarkers(exact.value(0).toString()) == shown)
                found.append(
                    {100, exact.value(0).toString(), exact.value(1).toString(), exact.value(2).toString()});
    const QStringList words = atLeast < 100 ? CandidateWords(shown) : QStringList();
    if (!words.isEmpty()) {
        QStringList quoted;
        for (const QString& word : words)
            quoted << u'"' + word + u'"';
        QSqlQuery fuzzy(db);
        fuzzy.setForwardOnly(true);
        fuzzy.prepare(
            QStringLiteral("SELECT p.source, p.target, p.origin, p.lang FROM pair_words JOIN pairs p "
                           "ON p.id = pair_words.rowid WHERE pair_words MATCH ? ORDER BY rank "
                           "LIMIT %1")
                .arg(CandidateCount));
        fuzzy.addBindValue(QStringLiteral("lang:%1 AND source:(%2)")
                               .arg(languageToken(language), quoted.join(QStringLiteral(" OR "))));
        if (fuzzy.exec()) {
            while (fuzzy.next()) {
                if (fuzzy.value(3).toString() != language)
                    continue;
                const QString source = fuzzy.value(0).toString();
                const int percent = ShownSimilarityPercent(shown, WithoutMarkers(source), atLeast);
                if (percent >= atLeast && percent < 100)
                    found.append({percent, source, fuzzy.value(1).toString(), fuzzy.value(2).toString()});
            }
        }
    }
    return bestSuggestions(std::move(found), most);
}

QList<TkvSuggestion> TkvTranslationMemory::ScanSuggestions(const QString& reference, const QString& language,
                                                           int atLeast, int most) const {
    if (!IsOpen())
        return {};
    const QString shown = WithoutMarkers(reference);
    QSqlQuery scan(QSqlDatabase::database(FConnection, false));
    scan.setForwardOnly(true);
    scan.prepare(QStringLiteral("SELECT source, target, origin FROM pairs WHERE lang = ?"));
    scan.addBindValue(language);
    QList<TkvSuggestion> found;
    if (scan.exec()) {
        while (scan.next()) {
            const QString source = scan.value(0).toString();
            const int percent = ShownSimilarityPercent(shown, WithoutMarkers(source), atLeast);
            if (percent >= atLeast)
                found.append({percent, source, scan.value(1).toString(), scan.value(2).toString()});
        }
    }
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
        return sqlFailure(query.lastError());
    while (query.next())
        take({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
              query.value(3).toString(), query.value(4).toLongLong()});
    return query.lastError().isValid() ? sqlFailure(query.lastError()) : TkvFileResult::Success();
}
