#pragma once

#include "kvFileRoutines.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

// The translation memory's database: its tables, the upgrade of a memory an earlier version made, the word
// index's tokens, and the helpers every statement of the memory goes through.

// The version kept in the file (PRAGMA user_version). 1 had one word index for all languages, its words
// shared by them; 2 gives each language words of its own and counts each language's pairs.
constexpr int MemorySchemaVersion = 2;

// Makes the tables of a new memory, or brings those of an earlier version up to date, under the write lock
// (another process may be doing the same). A file with tables of something else is Damaged.
TkvFileResult PrepareMemorySchema(const QSqlDatabase& db);

// The word index's tokens for the words of a reference text without markers translated into a language, each
// word once: the language's letters and digits, an underscore, the word (one token to the index, so that a
// language's words are its own).
QStringList MemoryWordTokens(const QString& language, const QString& shownReference);

// What the word index keeps of a reference text without markers: the tokens of its words.
QString MemoryIndexedText(const QString& language, const QString& shownReference);

// The keys of the pairs' unique index: a stable 64-bit hash (FNV-1a) of the language and the shown reference,
// and of the translation.
qint64 MemorySourceKey(const QString& language, const QString& shownReference);
qint64 MemoryTargetKey(const QString& translation);

// A failure of the database as the memory reports it: a file that is no database or a damaged one is
// Damaged, anything else Unreadable.
TkvFileResult MemorySqlFailure(const QSqlError& error);

// Runs a statement that takes a lock, trying again while another process holds it. SQLite's busy timeout
// covers most waits, but not all: a change of the journal mode and a write-ahead log that another process
// is setting up come back busy at once.
bool ExecPatiently(QSqlQuery& query, const QString& statement);

// A write transaction of the memory: begun patiently (BEGIN IMMEDIATE, so that a reader turned writer never
// finds another writer ahead of it), rolled back when it ends uncommitted.
class TkvMemoryTransaction {
public:
    explicit TkvMemoryTransaction(const QSqlDatabase& db);
    ~TkvMemoryTransaction();
    TkvMemoryTransaction(const TkvMemoryTransaction&) = delete;
    TkvMemoryTransaction& operator=(const TkvMemoryTransaction&) = delete;

    TkvFileResult Begin();
    TkvFileResult Commit();

private:
    QSqlQuery FQuery;
    bool FOpen = false;
};
