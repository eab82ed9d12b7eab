/*
 * Exercises the translation memory and the functions around it. SimilarityPercent,
 * ShownSimilarityPercent, DifferingCharacters and LanguageIdOfTag are tested from data tables. The
 * memory tests open a TkvTranslationMemory on memory.sqlite inside a temporary folder that init
 * empties before each test. They add pairs of language, source, target, origin and time, and read
 * them back through Suggestions, ExactTranslations and ForEachPair. Some tests first write the
 * file themselves, as raw bytes or through their own QSqlDatabase connection, to imitate damaged,
 * newer or first-version files. TMX is covered by a round trip through TmxText and ReadTmx and by
 * batched ImportTmx.
 */
#include "kvLanguageIds.h"
#include "kvMemoryImport.h"
#include "kvShownText.h"
#include "kvSimilarity.h"
#include "kvTestFiles.h"
#include "kvTmx.h"
#include "kvTranslationMemory.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvtest;

// The translation memory: how alike two reference texts are, what the memory suggests and in which order,
// what it does with a file that is no memory, and TMX.
class TestTranslationMemory : public QObject {
    Q_OBJECT

private slots:
    void init();
    void similarity_data();
    void similarity();
    void differingCharacters_data();
    void differingCharacters();
    void suggestionsBestFirst();
    void samePairLearntOnce();
    void damagedFileMovedAside_data();
    void damagedFileMovedAside();
    void newerMemoryLeftAlone();
    void firstVersionUpgraded();
    void folderThatCannotBeMade();
    void tmxRoundTrip();
    void importReadsWhileWriting();
    void languageOfTag_data();
    void languageOfTag();

private:
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // Shared by every test of the object and removed with it; init keeps it but wipes its
    // contents.
    QTemporaryDir dir;
};

void TestTranslationMemory::init() {
    // removeRecursively deletes the folder itself too, hence the mkpath right after.
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
}

void TestTranslationMemory::similarity_data() {
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<int>("percent");
    QTest::newRow("equal") << "Open"
                           << "Open" << 100;
    QTest::newRow("markers left out") << "&Open"
                                      << "O&pen" << 100;
    // The expected values fit (longer length − edit distance) × 100 / longer length, rounded down:
    // "Open file" to "Open files" is one edit over 10 characters, giving 90.
    QTest::newRow("one of ten added") << "Open file"
                                      << "Open files" << 90;
    // Three edits over seven characters: 4 × 100 / 7 = 57.1, which gives 57.
    QTest::newRow("three of seven, rounded down") << "kitten"
                                                  << "sitting" << 57;
    // Only the first letter's case differs: one edit over six characters gives 83.
    QTest::newRow("case counts") << QString::fromUtf8("Öffnen") << QString::fromUtf8("öffnen") << 83;
    QTest::newRow("Cyrillic") << QString::fromUtf8("Файл") << QString::fromUtf8("Файлы") << 80;
    // The same letters in another order need four edits over six characters, giving 33.
    QTest::newRow("the same letters, another order") << "listen"
                                                     << "silent" << 33;
    QTest::newRow("nothing alike") << "Save"
                                   << "Load" << 0;
    QTest::newRow("one empty") << "abc"
                               << "" << 0;
    QTest::newRow("long, equal") << QString(3000, u'x') << QString(3000, u'x') << 100;
    // By the count above this pair would score 99, yet 0 is expected: at this length only equal
    // texts count as alike.
    QTest::newRow("long, compared only for equality") << QString(3000, u'x') << QString(2999, u'x') << 0;
}

void TestTranslationMemory::similarity() {
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(int, percent);
    QCOMPARE(SimilarityPercent(first, second), percent);
    // The order of the arguments must not change the percent.
    QCOMPARE(SimilarityPercent(second, first), percent);
    // What rules a pair out early never rules out one that reaches the threshold.
    QCOMPARE(ShownSimilarityPercent(WithoutMarkers(first), WithoutMarkers(second), percent), percent);
    if (percent < 100)
        QCOMPARE(ShownSimilarityPercent(first, second, percent + 1), -1);
}

void TestTranslationMemory::differingCharacters_data() {
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("other");
    QTest::addColumn<QList<qsizetype>>("differing");
    QTest::newRow("equal") << "Open"
                           << "Open" << QList<qsizetype>{};
    // The indices refer to the second text: its "f" at 5 differs in case from "F", and its "s" at
    // 9 has no counterpart in the first.
    QTest::newRow("case and an added letter") << "Open File"
                                              << "Open files" << QList<qsizetype>{5, 9};
    QTest::newRow("a word more") << "Open file"
                                 << "Open the file" << QList<qsizetype>{5, 6, 7, 8};
    // Characters found only in the first text are not listed, so a shorter second text can yield
    // nothing.
    QTest::newRow("a word less") << "Open the file"
                                 << "Open file" << QList<qsizetype>{};
    QTest::newRow("nothing alike") << "abc"
                                   << "xyz" << QList<qsizetype>{0, 1, 2};
}

void TestTranslationMemory::differingCharacters() {
    QFETCH(QString, selected);
    QFETCH(QString, other);
    QFETCH(QList<qsizetype>, differing);
    QCOMPARE(DifferingCharacters(selected, other), differing);
}

// Equal texts first, then the near ones best first, each translation once, only the language asked for.
void TestTranslationMemory::suggestionsBestFirst() {
    TkvTranslationMemory memory;
    QVERIFY(memory.Open(path("memory.sqlite")).Ok());
    const QString german = MemoryLanguage(1031, {});
    // Two German sources reduce to "Open File" once markers are removed and share the target
    // "Datei &öffnen". The French pair and both pairs under made-up language names must stay out
    // of German suggestions.
    QVERIFY(memory
                .Add({{german, "Open files", "Dateien öffnen", "a.kvlg", 1},
                      {german, "&Open File", "Datei &öffnen", "a.kvlg", 1},
                      {german, "Open the file", "Die Datei öffnen", "b.kvlg", 2},
                      {german, "Open File", "Datei &öffnen", "b.kvlg", 2}, // the same translation again
                      {german, "Close the window", "Fenster schließen", "a.kvlg", 1},
                      {MemoryLanguage(1036, {}), "Open File", "Ouvrir le fichier", "fr.kvlg", 1},
                      {MemoryLanguage(0, "Klingon"), "Open File", "poSmoH", "tlh.kvlg", 1},
                      // Another language whose name differs only in case
                      {MemoryLanguage(0, "KLINGON"), "Open files", "poSmoHmey", "tlh2.kvlg", 1}})
                .Ok());
    const QList<TkvSuggestion> found = memory.Suggestions("Open &File", german);
    QStringList shown;
    for (const TkvSuggestion& suggestion : found)
        shown << QStringLiteral("%1 %2").arg(suggestion.Percent).arg(suggestion.Target);
    // "Open &File" without its marker equals two stored sources, and their shared target appears
    // once at 100. "Open files" needs two edits (case and the s) over 10 characters, giving 80.
    // "Open the file" needs five over 13: 8 × 100 / 13 = 61. "Close the window" does not appear.
    QCOMPARE(shown, QStringList({"100 Datei &öffnen", "80 Dateien öffnen", "61 Die Datei öffnen"}));
    QCOMPARE(memory.ExactTranslations("Open File", MemoryLanguage(0, "Klingon")), QStringList{"poSmoH"});
    // Language names are compared with case, so the "KLINGON" pair "Open files" is not offered
    // here, though it would score 80.
    QCOMPARE(memory.Suggestions("Open File", MemoryLanguage(0, "Klingon")).size(), 1);
    // Only the counts are compared between the two ways of finding suggestions.
    QCOMPARE(memory.ScanSuggestions("Open &File", german).size(), found.size());
    QVERIFY(memory.Suggestions("Something else entirely", german).isEmpty());
}

void TestTranslationMemory::samePairLearntOnce() {
    TkvTranslationMemory memory;
    QVERIFY(memory.Open(path("memory.sqlite")).Ok());
    qsizetype added = -1;
    // added receives how many pairs were new; the second call shows that it is set again on each
    // call.
    QVERIFY(memory.Add({{"1031", "&Save", "&Speichern", "old.kvlg", 1}}, &added).Ok());
    QCOMPARE(added, 1);
    // "Sa&ve" equals "&Save" once markers are removed and has the same target, so it is not added
    // again; the stored pair takes the newer origin and time instead. The pair with an empty
    // target is not stored either.
    QVERIFY(memory.Add({{"1031", "Sa&ve", "&Speichern", "new.kvlg", 2}, {"1031", "Save", "", "x", 2}}, &added)
                .Ok());
    QCOMPARE(added, 0);
    QList<TkvMemoryPair> pairs;
    QVERIFY(memory.ForEachPair({}, [&](const TkvMemoryPair& pair) { pairs.append(pair); }).Ok());
    QCOMPARE(pairs.size(), 1);
    QCOMPARE(pairs[0].Origin, QStringLiteral("new.kvlg"));
    QCOMPARE(pairs[0].Time, 2);
}

void TestTranslationMemory::damagedFileMovedAside_data() {
    QTest::addColumn<QByteArray>("contents");
    // 4096 bytes that SQLite cannot read as a database.
    QTest::newRow("no database") << QByteArray(4096, 'x');
    QByteArray header("SQLite format 3");
    header.append('\0');
    // The 16-byte SQLite header followed by bytes that form no valid database.
    QTest::newRow("a database's start, then nothing") << header + QByteArray(200, '\xFF');
}

void TestTranslationMemory::damagedFileMovedAside() {
    QFETCH(QByteArray, contents);
    writeFile(path("memory.sqlite"), contents);
    TkvTranslationMemory memory;
    const TkvFileResult opened = memory.Open(path("memory.sqlite"));
    // A damaged file is no failure: Open succeeds with a new memory, and the old file is kept byte
    // for byte under the name MovedAside gives.
    QVERIFY2(opened.Ok(), qPrintable(opened.Reason));
    QVERIFY(!memory.MovedAside().isEmpty());
    QFile aside(memory.MovedAside());
    QVERIFY(aside.open(QIODevice::ReadOnly));
    QCOMPARE(aside.readAll(), contents);
    QVERIFY(memory.Add({{"1031", "Yes", "Ja", "x", 1}}).Ok());
    QCOMPARE(memory.ExactTranslations("Yes", "1031"), QStringList{"Ja"});
}

// A memory of a newer program is not taken for a damaged one.
void TestTranslationMemory::newerMemoryLeftAlone() {
    {
        TkvTranslationMemory memory;
        QVERIFY(memory.Open(path("memory.sqlite")).Ok());
    }
    {
        // A connection name of its own keeps this connection apart from any the memory opens. The
        // inner scope ends the QSqlDatabase handle before removeDatabase, as Qt expects.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("newer"));
        db.setDatabaseName(path("memory.sqlite"));
        QVERIFY(db.open());
        // Marks the file as written with a newer schema.
        QVERIFY(QSqlQuery(db).exec(QStringLiteral("PRAGMA user_version = 7")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("newer"));
    TkvTranslationMemory memory;
    const TkvFileResult opened = memory.Open(path("memory.sqlite"));
    // Such a file is refused with UnsupportedVersion and left where it was, not moved aside.
    QCOMPARE(opened.Status, TkvFileStatus::UnsupportedVersion);
    QVERIFY(memory.MovedAside().isEmpty());
    QVERIFY(QFile::exists(path("memory.sqlite")));
}

// A memory the first version made (one word index for all languages) is brought up to date on opening:
// its pairs suggest as before, in their own language only, and it learns on.
void TestTranslationMemory::firstVersionUpgraded() {
    const QString german = MemoryLanguage(1031, {});
    {
        TkvTranslationMemory memory;
        QVERIFY(memory.Open(path("memory.sqlite")).Ok());
        QVERIFY(memory
                    .Add({{german, "Open files", "Dateien öffnen", "a.kvlg", 1},
                          {german, "Open &File", "Datei &öffnen", "a.kvlg", 1},
                          {MemoryLanguage(1036, {}), "Open the files", "Ouvrir les fichiers", "fr.kvlg", 1}})
                    .Ok());
    }
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("first"));
        db.setDatabaseName(path("memory.sqlite"));
        QVERIFY(db.open());
        QSqlQuery query(db);
        // Rebuilds the first version's layout. It drops the current index tables and recreates one
        // full-text index over all pairs, with the language stored as a prefixed column. Then it
        // sets user_version to 1.
        for (const char* statement :
             {"DROP TABLE pair_vocabulary", "DROP TABLE pair_words", "DROP TABLE language_pairs",
              "CREATE VIRTUAL TABLE pair_words USING fts5(lang, source, content='', detail=column)",
              "CREATE VIRTUAL TABLE pair_vocabulary USING fts5vocab(pair_words, 'row')",
              "INSERT INTO pair_words(rowid, lang, source) SELECT id, 'l' || lang, source FROM pairs",
              "PRAGMA user_version = 1"})
            QVERIFY2(query.exec(QString::fromLatin1(statement)), statement);
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("first"));
    TkvTranslationMemory memory;
    const TkvFileResult opened = memory.Open(path("memory.sqlite"));
    QVERIFY2(opened.Ok(), qPrintable(opened.Reason));
    QVERIFY(memory.MovedAside().isEmpty());
    QStringList shown;
    for (const TkvSuggestion& suggestion : memory.Suggestions("Open the files", german))
        shown << QStringLiteral("%1 %2").arg(suggestion.Percent).arg(suggestion.Target);
    // "Open files" is four edits from "Open the files" over 14 characters: 10 × 100 / 14 = 71. The
    // French "Open the files" would match fully but belongs to another language.
    QCOMPARE(shown, QStringList({"71 Dateien öffnen"}));
    qsizetype added = 0;
    QVERIFY(memory.Add({{german, "Open the file", "Die Datei öffnen", "b.kvlg", 2}}, &added).Ok());
    QCOMPARE(added, 1);
    // "Open the file" is one edit from the query, 13 × 100 / 14 = 92, so the newly learnt pair now
    // comes first.
    QCOMPARE(memory.Suggestions("Open the files", german).first().Target, QStringLiteral("Die Datei öffnen"));
}

void TestTranslationMemory::folderThatCannotBeMade() {
    // A plain file takes the place of the folder, so Open cannot create the folder for the memory.
    writeFile(path("file"), "x");
    TkvTranslationMemory memory;
    const TkvFileResult opened = memory.Open(path("file/memory.sqlite"));
    QVERIFY(!opened.Ok());
    QVERIFY2(opened.Reason.contains(QStringLiteral("cannot be made")), qPrintable(opened.Reason));
    // A memory that failed to open answers with no suggestions and refuses to add.
    QVERIFY(memory.Suggestions("Open", "1031").isEmpty());
    QVERIFY(!memory.Add({{"1031", "Yes", "Ja", "x", 1}}).Ok());
}

void TestTranslationMemory::tmxRoundTrip() {
    // Covers markup characters and quotes, an empty origin with time 0, spaces at both ends and
    // control characters, all of which must come back unchanged.
    const QList<TkvMemoryPair> pairs{
        {"1031", "&Open <file> & \"more\"", "&Öffnen <Datei> & \"mehr\"", "/a/de.kvlg", 1700000000},
        {"0:Klingon", "Yes", "HIja'", "", 0},
        {"1049", "  spaces  ", QString::fromUtf8("  пробелы  "), "ru.kvlg", 1},
        {"1031", "a\x1F b\x01\tc\r", "x\x1B[31m\x7F", "controls.kvlg", 1},
    };
    QList<TkvMemoryPair> read;
    QVERIFY(ReadTmx(TmxText(pairs, "en"), read).Ok());
    QCOMPARE(read.size(), pairs.size());
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        QCOMPARE(read[i].Language, pairs[i].Language);
        QCOMPARE(read[i].Source, pairs[i].Source);
        QCOMPARE(read[i].Target, pairs[i].Target);
        QCOMPARE(read[i].Origin, pairs[i].Origin);
        QCOMPARE(read[i].Time, pairs[i].Time);
    }
    // Another tool's units: a creation date alone, a date not in TMX's form (no time), the tag's language.
    QVERIFY(ReadTmx("<tmx version=\"1.4\"><header srclang=\"en\"/><body>"
                    "<tu creationdate=\"20240102T030405Z\"><tuv xml:lang=\"en\"><seg>Yes</seg></tuv>"
                    "<tuv xml:lang=\"de-DE\"><seg>Ja</seg></tuv></tu>"
                    "<tu changedate=\"2024-01-02\"><tuv xml:lang=\"en\"><seg>No</seg></tuv>"
                    "<tuv xml:lang=\"de-DE\"><seg>Nein</seg></tuv></tu></body></tmx>",
                    read)
                .Ok());
    QCOMPARE(read.size(), 2);
    // creationdate is used when the unit has no changedate, and it is read as a UTC time in
    // seconds since the Unix epoch.
    QCOMPARE(read[0].Time, 1704164645);
    // A date without its time part is not understood, and the time becomes 0 rather than failing
    // the read.
    QCOMPARE(read[1].Time, 0);
    // The tag "de-DE" maps to 1031, which is 0x0407 in decimal, the value languageOfTag expects
    // for German.
    QCOMPARE(read[1].Language, QStringLiteral("1031"));
    const TkvFileResult damaged = ReadTmx("<tmx version=\"1.4\"><body><tu>", read);
    QCOMPARE(damaged.Status, TkvFileStatus::Damaged);
    // The reason begins with the line where the reader stopped.
    QVERIFY2(damaged.Reason.startsWith(QStringLiteral("line 1:")), qPrintable(damaged.Reason));
}

// A TMX text of `count` German pairs "<word> N" / "<word> N de", more than the import hands over at once.
QByteArray manyPairsTmx(const QByteArray& word, int count) {
    QByteArray text = "<tmx version=\"1.4\"><header srclang=\"en\"/><body>\n";
    for (int i = 0; i < count; ++i) {
        // Each source carries its index, so all pairs are distinct.
        const QByteArray source = word + ' ' + QByteArray::number(i);
        text += "<tu><tuv xml:lang=\"en\"><seg>" + source + "</seg></tuv><tuv xml:lang=\"de\"><seg>" +
                source + " de</seg></tuv></tu>\n";
    }
    return text + "</body></tmx>\n";
}

qsizetype pairCount(const TkvTranslationMemory& memory) {
    qsizetype count = 0;
    // The result of ForEachPair is not checked here; only the count matters.
    memory.ForEachPair({}, [&count](const TkvMemoryPair&) { ++count; });
    return count;
}

// An import reads the text while it writes: every batch is learnt, a text damaged after the first batches
// leaves the memory as it was, and a memory that cannot be written stops the reading.
void TestTranslationMemory::importReadsWhileWriting() {
    TkvTranslationMemory memory;
    QVERIFY(memory.Open(path("memory.sqlite")).Ok());
    const QByteArray text = manyPairsTmx("Text", 25000);
    // ImportTmx reports the read and the write separately, along with how many pairs were read and
    // how many were new.
    TkvImportResult imported = ImportTmx(memory, text);
    QVERIFY2(imported.Read.Ok() && imported.Written.Ok(), qPrintable(imported.Written.Reason));
    QCOMPARE(imported.Pairs, 25000);
    QCOMPARE(imported.Added, 25000);
    QCOMPARE(memory.ExactTranslations("Text 24999", "1031"), QStringList{"Text 24999 de"});
    imported = ImportTmx(memory, text);
    // Importing the same text again adds nothing, since every pair is already known.
    QCOMPARE(imported.Added, 0);

    QByteArray damaged = manyPairsTmx("Other", 25000);
    // Cuts the closing tags and the end of the last unit, so the text turns out damaged only at
    // its very end.
    damaged.chop(30);
    imported = ImportTmx(memory, damaged);
    QCOMPARE(imported.Read.Status, TkvFileStatus::Damaged);
    QVERIFY2(imported.Read.Reason.startsWith(QStringLiteral("line ")), qPrintable(imported.Read.Reason));
    // Nothing of the damaged text stays: the count is unchanged, and even its first pair is
    // absent.
    QCOMPARE(pairCount(memory), 25000);
    QVERIFY(memory.ExactTranslations("Other 0", "1031").isEmpty());

    TkvTranslationMemory closed;
    // This memory was never opened: the text still reads without fault while the write fails.
    imported = ImportTmx(closed, manyPairsTmx("Third", 25000));
    QVERIFY(imported.Read.Ok());
    QVERIFY(!imported.Written.Ok());
}

void TestTranslationMemory::languageOfTag_data() {
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("langId");
    QTest::newRow("German") << "de" << 0x0407;
    // Austrian German is expected to give the same 0x0407 as "de".
    QTest::newRow("German in Austria: German") << "de-AT" << 0x0407;
    // An underscore separates the region just as a hyphen does.
    QTest::newRow("underscore") << "pt_BR" << 0x0416;
    QTest::newRow("Portugal") << "pt-PT" << 0x0816;
    QTest::newRow("mainland China") << "zh-CN" << 0x0804;
    QTest::newRow("Taiwan") << "zh-TW" << 0x0404;
    // An unknown tag gives 0.
    QTest::newRow("unknown") << "tlh" << 0;
}

void TestTranslationMemory::languageOfTag() {
    QFETCH(QString, tag);
    QFETCH(int, langId);
    QCOMPARE(LanguageIdOfTag(tag), langId);
}

// Runs under a QCoreApplication, which QSqlDatabase requires.
QTEST_GUILESS_MAIN(TestTranslationMemory)
#include "tst_translation_memory.moc"
