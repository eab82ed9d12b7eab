#include "kvMemorySchema.h"

#include "kvShownText.h"
#include "kvSimilarity.h"

#include <QThread>
#include <span>

namespace {

// SQLite's codes for a file that is no database, and for a damaged one.
const QString NotADatabase = QStringLiteral("26");
const QString Corrupt = QStringLiteral("11");

// The word index keeps tokens, not texts (the texts are in pairs): contentless, without positions. Its
// tokens are made here (MemoryIndexedText), so the tokenizer only splits at the spaces between them.
const char* const WordIndex[] = {
    "CREATE VIRTUAL TABLE pair_words USING fts5(words, content='', detail=none, "
    "tokenize=\"unicode61 remove_diacritics 0 tokenchars '_'\")",
    "CREATE VIRTUAL TABLE pair_vocabulary USING fts5vocab(pair_words, 'row')",
    "CREATE TABLE language_pairs(lang TEXT PRIMARY KEY, pairs INTEGER NOT NULL)",
};

const char* const Tables[] = {
    "CREATE TABLE pairs(id INTEGER PRIMARY KEY, lang TEXT NOT NULL, source TEXT NOT NULL, "
    "target TEXT NOT NULL, origin TEXT NOT NULL, time INTEGER NOT NULL, source_key INTEGER NOT NULL, "
    "target_key INTEGER NOT NULL)",
    // One row for each language, shown reference and translation.
    "CREATE UNIQUE INDEX pair_keys ON pairs(source_key, target_key)",
};

// Runs the statements in order: the error of the first that fails, or none (an invalid error).
QSqlError execAll(QSqlQuery& query, std::span<const char* const> statements) {
    for (const char* statement : statements)
        if (!query.exec(QString::fromLatin1(statement)))
            return query.lastError();
    return {};
}

// Version 1's word index served all languages with one set of words: it is made again from the pairs.
QSqlError upgradeFromVersion1(const QSqlDatabase& db) {
    QSqlQuery query(db);
    const char* const oldIndex[] = {"DROP TABLE pair_vocabulary", "DROP TABLE pair_words"};
    if (QSqlError error = execAll(query, oldIndex); error.isValid())
        return error;
    if (QSqlError error = execAll(query, WordIndex); error.isValid())
        return error;
    QSqlQuery pairs(db);
    pairs.setForwardOnly(true);
    if (!pairs.exec(QStringLiteral("SELECT id, lang, source FROM pairs")))
        return pairs.lastError();
    query.prepare(QStringLiteral("INSERT INTO pair_words(rowid, words) VALUES(?, ?)"));
    while (pairs.next()) {
        query.bindValue(0, pairs.value(0));
        query.bindValue(
            1, MemoryIndexedText(pairs.value(1).toString(), WithoutMarkers(pairs.value(2).toString())));
        if (!query.exec())
            return query.lastError();
    }
    if (pairs.lastError().isValid())
        return pairs.lastError();
    if (!query.exec(QStringLiteral(
            "INSERT INTO language_pairs(lang, pairs) SELECT lang, count(*) FROM pairs GROUP BY lang")))
        return query.lastError();
    return {};
}

// The hash of the texts' UTF-16 code units, a zero between them.
qint64 textKey(std::initializer_list<QStringView> texts) {
    quint64 hash = 14695981039346656037ULL;
    for (const QStringView text : texts) {
        for (const QChar character : text)
            hash = (hash ^ character.unicode()) * 1099511628211ULL;
        hash = hash * 1099511628211ULL;
    }
    return qint64(hash);
}

// What each of a language's words carries in the word index: the language's letters and digits.
QString languagePrefix(const QString& language) {
    QString prefix;
    for (const QChar character : language)
        if (character.isLetterOrNumber())
            prefix += character.toLower();
    return prefix + u'_';
}

} // namespace

TkvFileResult MemorySqlFailure(const QSqlError& error) {
    const bool damaged = error.nativeErrorCode() == NotADatabase || error.nativeErrorCode() == Corrupt;
    return TkvFileResult::Failure(damaged ? TkvFileStatus::Damaged : TkvFileStatus::Unreadable,
                                  error.databaseText().isEmpty() ? error.text() : error.databaseText());
}

bool ExecPatiently(QSqlQuery& query, const QString& statement) {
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

qint64 MemorySourceKey(const QString& language, const QString& shownReference) {
    return textKey({language, shownReference});
}

qint64 MemoryTargetKey(const QString& translation) {
    return textKey({translation});
}

QStringList MemoryWordTokens(const QString& language, const QString& shownReference) {
    const QString prefix = languagePrefix(language);
    QStringList tokens;
    for (const QString& word : WordsOfText(shownReference))
        tokens << prefix + word;
    return tokens;
}

QString MemoryIndexedText(const QString& language, const QString& shownReference) {
    return PrefixedWordsOfText(shownReference, languagePrefix(language));
}

TkvMemoryTransaction::TkvMemoryTransaction(const QSqlDatabase& db) : FQuery(db) {}

TkvMemoryTransaction::~TkvMemoryTransaction() {
    if (FOpen)
        FQuery.exec(QStringLiteral("ROLLBACK"));
}

TkvFileResult TkvMemoryTransaction::Begin() {
    if (!ExecPatiently(FQuery, QStringLiteral("BEGIN IMMEDIATE")))
        return MemorySqlFailure(FQuery.lastError());
    FOpen = true;
    return TkvFileResult::Success();
}

TkvFileResult TkvMemoryTransaction::Commit() {
    if (!FQuery.exec(QStringLiteral("COMMIT")))
        return MemorySqlFailure(FQuery.lastError());
    FOpen = false;
    return TkvFileResult::Success();
}

TkvFileResult PrepareMemorySchema(const QSqlDatabase& db) {
    // Another process may be making or upgrading the same memory: the first to hold the write lock does it.
    TkvMemoryTransaction transaction(db);
    if (const TkvFileResult begun = transaction.Begin(); !begun.Ok())
        return begun;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT (SELECT user_version FROM pragma_user_version), "
                                   "(SELECT count(*) FROM sqlite_master)")) ||
        !query.next())
        return MemorySqlFailure(query.lastError());
    const int version = query.value(0).toInt();
    const int tables = query.value(1).toInt();
    query.finish();
    if (version == MemorySchemaVersion)
        return transaction.Commit();
    if (version == 0 && tables > 0)
        return TkvFileResult::Failure(TkvFileStatus::Damaged, QStringLiteral("it is no translation memory"));
    QSqlError error = version == 0 ? execAll(query, Tables) : upgradeFromVersion1(db);
    if (version == 0 && !error.isValid())
        error = execAll(query, WordIndex);
    if (error.isValid()) {
        const TkvFileResult failed = MemorySqlFailure(error);
        return failed.Status == TkvFileStatus::Damaged
                   ? failed
                   : TkvFileResult::Failure(TkvFileStatus::Unwritable, failed.Reason);
    }
    if (!query.exec(QStringLiteral("PRAGMA user_version = %1").arg(MemorySchemaVersion)))
        return MemorySqlFailure(query.lastError());
    return transaction.Commit();
}
