/*
 * Runs the kvlg command-line tool as a separate process on language files written into a temporary
 * folder, and checks its exit code, standard output and standard error byte for byte. Inputs are
 * written either through the library's save or through languageFileBytes, which builds files
 * without the library's writer, so the tool is held to the file format and not only to that
 * writer. Exit code 0 means success, 1 a file or check that failed, and 2 a usage error. init
 * empties the folder before each test, so no file carries over from one test to the next.
 */
#include "kvLanguage.h"
#include "kvProgramRun.h"
#include "kvSpeller.h"
#include "kvTestFiles.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvtest;

using Run = TkvProgramRun;

class TestKvlg : public QObject {
    Q_OBJECT

private slots:
    void init();
    void usage_data();
    void usage();
    void info();
    void check();
    void list();
    void exportText();
    void importTextCreatesAndMerges();
    void importTextRefusals();
    void exportPas();
    void utf8TextFiles();
    void setHeader();
    void setHeaderRefusalsChangeNothing_data();
    void setHeaderRefusalsChangeNothing();
    void infoAndListInUtf8();
    void failedStandardOutput_data();
    void failedStandardOutput();
    void specialFilesAreRefusedNotWaitedOn_data();
    void specialFilesAreRefusedNotWaitedOn();
    void writeBeyondTheFileSizeLimitSaysWhy();
    void lintAndStats();
    void lintReadsEachFileInItsOwnSet();
    void lintFindsMisspellings();
    void controlCharactersAreWrittenOut();

private:
    // Runs the executable with the temporary folder as its working directory, so relative names in
    // the arguments resolve there. standardOutput, when given, is where the tool's output goes, as
    // /dev/full in failedStandardOutput.
    Run kvlg(const QStringList& arguments, const QString& standardOutput = {});
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    void writeLanguage(const QString& name, std::initializer_list<std::pair<quint32, QByteArray>> words,
                       const QByteArray& icon = {});
    QTemporaryDir dir;
};

Run TestKvlg::kvlg(const QStringList& arguments, const QString& standardOutput) {
    return runProgram(QStringLiteral(KVLG_EXECUTABLE), arguments, dir.path(), standardOutput);
}

void TestKvlg::writeLanguage(const QString& name, std::initializer_list<std::pair<quint32, QByteArray>> words,
                             const QByteArray& icon) {
    // The bytes come from the format's table, not from SaveToFile, so the words keep the order
    // given.
    writeFile(path(name), languageFileBytes(words, icon));
}

void TestKvlg::init() {
    // Removing and recreating the folder empties it between test functions, because the
    // QTemporaryDir lives as long as the test object.
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
}

void TestKvlg::usage_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    // Code 2 marks usage errors. The other tests use 1 for a file that fails.
    QTest::newRow("help") << QStringList{"--help"} << 0;
    QTest::newRow("version") << QStringList{"--version"} << 0;
    QTest::newRow("nothing") << QStringList{} << 2;
    QTest::newRow("unknown command") << QStringList{"frobnicate"} << 2;
    QTest::newRow("missing argument") << QStringList{"export-text", "a.kvlg"} << 2;
    QTest::newRow("unknown option") << QStringList{"set-header", "a.kvlg", "--colour", "red"} << 2;
    QTest::newRow("option without value") << QStringList{"set-header", "a.kvlg", "--author"} << 2;
}

void TestKvlg::usage() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    const Run run = kvlg(arguments);
    QCOMPARE(run.exitCode, exitCode);
    // --version prints only the version and licence compiled in as macros. Every other successful
    // row prints the usage text.
    if (arguments == QStringList{"--version"}) {
        QCOMPARE(run.out, QByteArray("kvlg " KV_PROJECT_VERSION " (" KV_PROJECT_LICENSE " licence)\n"));
    } else if (exitCode == 0) {
        QVERIFY(run.out.startsWith("usage: kvlg"));
    } else {
        // One line that says what is wrong, and where to read more; not the whole usage.
        const QByteArrayList lines = run.err.split('\n');
        // The error text ends in a newline, so splitting at '\n' gives the two lines and an empty
        // third part. A size of 3 therefore means exactly two lines.
        QCOMPARE(lines.size(), 3);
        QVERIFY(lines[0].startsWith("kvlg: "));
        QCOMPARE(lines[1], QByteArray("try 'kvlg --help'"));
        QVERIFY(run.out.isEmpty());
    }
}

void TestKvlg::info() {
    TkvLanguage language = languageWith({{1, "one"}, {2, "two"}});
    language.EnglishName = "German";
    language.NationalName = "Deutsch";
    language.Author = "Kestrilo";
    language.Comments = "https://kestrilo.example/";
    // -1 is stored as 32 bits and printed unsigned as 4294967295. Encoding 16 is printed with the
    // name of its set.
    language.LanguageVersion = -1;
    language.LangID = 1031;
    language.Encoding = 16;
    language.AppGUID = QUuid("{a1b2c3d4-e5f6-0718-293a-4b5c6d7e8f90}");
    // tinyIcon() carries an 8-byte payload. The 6-byte icon header and one 16-byte directory entry
    // bring it to the 30 bytes that info reports.
    language.Icon.LoadFromBytes(tinyIcon());
    language.HasIcon = true;
    QVERIFY(language.SaveToFile(path("de.kvlg")).Ok());
    // A Default.kvlg beside de.kvlg is what info counts for DefaultWords: 3 here, while Words
    // counts the 2 of de.kvlg itself.
    writeLanguage("Default.kvlg", {{1, "one"}, {2, "two"}, {3, "three"}});

    const Run run = kvlg({"info", "de.kvlg"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("EnglishName: German\n"
                                 "NationalName: Deutsch\n"
                                 "Author: Kestrilo\n"
                                 "Comments: https://kestrilo.example/\n"
                                 "LanguageVersion: 4294967295\n"
                                 "LangID: 1031\n"
                                 "Encoding: 16 (Cyrillic (Russian))\n"
                                 "AppGUID: {A1B2C3D4-E5F6-0718-293A-4B5C6D7E8F90}\n"
                                 "Icon: 30 bytes\n"
                                 "Words: 2\n"
                                 "DefaultWords: 3\n"));
    // A reference that is no language file counts no words, as when a load refuses it.
    writeFile(path("Default.kvlg"), "nonsense");
    QVERIFY(kvlg({"info", "de.kvlg"}).out.endsWith("Words: 2\nDefaultWords: 0\n"));

    writeFile(path("bad.kvlg"), "nonsense");
    // A file that is no language file fails with 1, and the reason follows the quoted name.
    const Run bad = kvlg({"info", "bad.kvlg"});
    QCOMPARE(bad.exitCode, 1);
    QCOMPARE(bad.err, QByteArray("kvlg: cannot open file \"bad.kvlg\": not a language file\n"));
}

void TestKvlg::check() {
    writeLanguage("good.kvlg", {{1, "one"}, {2, "two"}});
    QByteArray cut = languageFileBytes({{1, "one"}});
    // Dropping the last byte of a valid file leaves a truncated file, which check reports as
    // damaged.
    cut.chop(1);
    writeFile(path("cut.kvlg"), cut);
    // check goes on past a failing file, gives one line for each argument in order, and exits 1
    // when any of them fails.
    const Run run = kvlg({"check", "good.kvlg", "cut.kvlg", "missing.kvlg"});
    QCOMPARE(run.exitCode, 1);
    const QByteArrayList lines = run.out.split('\n');
    QCOMPARE(lines.value(0), QByteArray("good.kvlg: ok (2 words)"));
    QVERIFY(lines.value(1).startsWith("cut.kvlg: damaged file"));
    QCOMPARE(lines.value(2), QByteArray("missing.kvlg: file not found"));
    // With every file good, check exits 0.
    QCOMPARE(kvlg({"check", "good.kvlg"}).exitCode, 0);
}

void TestKvlg::list() {
    TkvLanguage language = languageWith({{1, "x"}});
    // One language object is saved three times under different names. list orders its lines by
    // English name (English, German, Russian), not by file name, which would put de.kvlg first.
    // National names are printed as stored.
    for (const auto& [file, english, national] :
         {std::tuple{"ru.kvlg", "Russian", "\xD0\xF3\xF1\xF1\xEA\xE8\xE9"},
          {"en.kvlg", "English", "English"},
          {"de.kvlg", "German", "Deutsch"}}) {
        language.EnglishName = english;
        language.NationalName = national;
        QVERIFY(language.SaveToFile(path(file)).Ok());
    }
    const Run run = kvlg({"list", dir.path()});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, QByteArray("English / English\ten.kvlg\n"
                                 "German / Deutsch\tde.kvlg\n"
                                 "Russian / \xD0\xF3\xF1\xF1\xEA\xE8\xE9\tru.kvlg\n"));
    // A folder that does not exist fails with 1.
    QCOMPARE(kvlg({"list", path("nothere")}).exitCode, 1);
}

void TestKvlg::exportText() {
    writeLanguage("l.kvlg", {{101, "Add new word"}, {7, "a=b"}});
    // Lines come out in ID order (7 before 101) with CRLF endings. A text holding '=' is written
    // unchanged after the ID's own '='.
    const QByteArray expected("7=a=b\r\n101=Add new word\r\n");
    // "-" as the output name sends the text to standard output.
    const Run toStdout = kvlg({"export-text", "l.kvlg", "-"});
    QCOMPARE(toStdout.exitCode, 0);
    QCOMPARE(toStdout.out, expected);
    QCOMPARE(kvlg({"export-text", "l.kvlg", "out.txt"}).exitCode, 0);
    QCOMPARE(readFile(path("out.txt")), expected);
    // The export does not create a missing folder for its output; it fails with 1.
    QCOMPARE(kvlg({"export-text", "l.kvlg", "no/folder/out.txt"}).exitCode, 1);
}

void TestKvlg::importTextCreatesAndMerges() {
    // Of the three lines, the one not in ID=text form is skipped and counted, and the other two
    // become words.
    writeFile(path("words.txt"), "101=Add new word\r\nnot a word\r\n7=seven\r\n");
    const Run created = kvlg({"import-text", "new.kvlg", "words.txt"});
    QCOMPARE(created.exitCode, 0);
    QCOMPARE(created.out, QByteArray("new.kvlg: 2 lines taken, 1 skipped\n"));
    TkvLanguage language;
    QVERIFY(language.LoadFromFile(path("new.kvlg")).Ok());
    QCOMPARE(language.Count(), 2u);

    // Merging into an existing file replaces the text of an ID already there (7), adds a new ID
    // (8) and keeps the rest (101). A bare '\n' ending and a last line with no ending are both
    // accepted.
    writeFile(path("more.txt"), "7=SEVEN\n8=eight");
    QCOMPARE(kvlg({"import-text", "new.kvlg", "more.txt"}).exitCode, 0);
    QCOMPARE(kvlg({"export-text", "new.kvlg", "-"}).out,
             QByteArray("7=SEVEN\r\n8=eight\r\n101=Add new word\r\n"));
}

void TestKvlg::importTextRefusals() {
    writeFile(path("empty.txt"), QByteArray());
    // An import that yields no words creates no file at all.
    const Run noWords = kvlg({"import-text", "new.kvlg", "empty.txt"});
    QCOMPARE(noWords.exitCode, 1);
    QVERIFY(noWords.err.startsWith("kvlg: cannot create file \"new.kvlg\""));
    QVERIFY(!QFile::exists(path("new.kvlg")));

    // Four bytes that make no complete language file: the import refuses to merge into them and
    // leaves the file's bytes as they were.
    writeFile(path("broken.kvlg"), "KLGF");
    writeFile(path("w.txt"), "1=x\r\n");
    QCOMPARE(kvlg({"import-text", "broken.kvlg", "w.txt"}).exitCode, 1);
    QCOMPARE(readFile(path("broken.kvlg")), QByteArray("KLGF"));

    writeLanguage("l.kvlg", {{1, "x"}});
    const QByteArray before = readFile(path("l.kvlg"));
    // A missing text file fails before anything is written, so the language file keeps its bytes.
    const Run missing = kvlg({"import-text", "l.kvlg", "missing.txt"});
    QCOMPARE(missing.exitCode, 1);
    QCOMPARE(missing.err, QByteArray("kvlg: cannot open file \"missing.txt\": file not found\n"));
    QCOMPARE(readFile(path("l.kvlg")), before);
}

void TestKvlg::exportPas() {
    writeLanguage("l.kvlg", {{101, "Add new word"}});
    // The unit's name comes from the output file's base name. A word becomes a constant named from
    // kvl_ and its text, with spaces turned into underscores, set to its ID.
    QCOMPARE(kvlg({"export-pas", "l.kvlg", "kvLangConstants.pas"}).exitCode, 0);
    const QByteArray unit = readFile(path("kvLangConstants.pas"));
    QVERIFY(unit.startsWith("unit kvLangConstants;\r\n"));
    QVERIFY(unit.contains("\r\n    kvl_Add_new_word=101;\r\n"));
    QVERIFY(unit.endsWith("\r\nend.\r\n"));

    // What the unit leaves out, and a file name that makes no unit name, are reported as the editor does.
    writeLanguage("twice.kvlg", {{1, "Open"}, {2, "open"}, {3, QByteArray(31, 'x')}});
    // 'Open' and 'open' make the same name, so the later ID 2 is dropped, and the 31 'x' make a
    // name past the limit. The run still exits 0, with each omission and the unusable unit name
    // reported on standard error.
    const Run run = kvlg({"export-pas", "twice.kvlg", "my-lang.pas"});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err,
             QByteArray("kvlg: 1 words left out: names longer than 30 characters\n"
                        "kvlg: 1 words left out: their names repeat earlier ones (IDs 2)\n"
                        "kvlg: \"my-lang\" is no valid Pascal unit name: name the file my_lang.pas\n"));
}

void TestKvlg::utf8TextFiles() {
    writeFile(path("ru.txt"), "\xEF\xBB\xBF"
                              "100=\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB\r\n"); // BOM, then 100=Файл
    // With --utf8 the text is read as UTF-8 with its BOM dropped, and converted into the set of
    // --encoding 16 before it is stored.
    QCOMPARE(kvlg({"import-text", "ru.kvlg", "ru.txt", "--utf8", "--encoding", "16"}).exitCode, 0);
    TkvLanguage language;
    QVERIFY(language.LoadFromFile(path("ru.kvlg")).Ok());
    QCOMPARE(language.Encoding, 16);
    QCOMPARE(language.WordAt(0)->Text, QByteArray("\xD4\xE0\xE9\xEB"));
    // Export with --utf8 converts the stored bytes back to UTF-8; without it, the bytes are
    // written as stored.
    QCOMPARE(kvlg({"export-text", "ru.kvlg", "-", "--utf8"}).out,
             QByteArray("100=\xD0\xA4\xD0\xB0\xD0\xB9\xD0\xBB\r\n"));
    QCOMPARE(kvlg({"export-text", "ru.kvlg", "-"}).out, QByteArray("100=\xD4\xE0\xE9\xEB\r\n"));

    // A line whose characters the set cannot store is left out and counted; the others are taken.
    writeFile(path("ja.txt"), "1=ok\n2=\xE6\x97\xA5\n3=\xD0\xA4\n"); // 日 has no place in Windows-1251
    const Run skipped = kvlg({"import-text", "ru.kvlg", "ja.txt", "--utf8"});
    QCOMPARE(skipped.exitCode, 0);
    QVERIFY(skipped.out.contains(
        "2 lines taken, 0 skipped\nLines skipped (characters Windows-1251 cannot store): 1 (IDs 2)\n"));
    QVERIFY(language.LoadFromFile(path("ru.kvlg")).Ok());
    // Words are kept in ID order, so with IDs 1 and 3 taken beside 100 the word at index 1 is ID
    // 3.
    QCOMPARE(language.Count(), 3u);
    QCOMPARE(language.WordAt(1)->Text, QByteArray("\xD4"));

    const QByteArray before = readFile(path("ru.kvlg"));
    writeFile(path("latin1.txt"), "1=caf\xE9\n");
    // Bytes that are not valid UTF-8 fail the whole import with 1, and the file keeps its bytes.
    QCOMPARE(kvlg({"import-text", "ru.kvlg", "latin1.txt", "--utf8"}).exitCode, 1); // not UTF-8
    QCOMPARE(readFile(path("ru.kvlg")), before);

    // Header texts given with --utf8 are converted into the file's set as well. A text that set
    // cannot store fails with 1.
    QCOMPARE(
        kvlg({"set-header", "ru.kvlg", "--utf8", "--national-name", QString::fromUtf8("Русский")}).exitCode,
        0);
    QVERIFY(language.LoadFromFile(path("ru.kvlg")).Ok());
    QCOMPARE(language.NationalName, QByteArray("\xD0\xF3\xF1\xF1\xEA\xE8\xE9"));
    QCOMPARE(kvlg({"set-header", "ru.kvlg", "--utf8", "--author", QString::fromUtf8("日本")}).exitCode, 1);
}

void TestKvlg::setHeader() {
    writeLanguage("l.kvlg", {{1, "x"}}, tinyIcon());
    writeFile(path("flag.ico"), tinyIcon(20));
    // The 40-character English name is cut to the field's 30. 4294967295 is stored as -1. A '$'
    // prefix reads the number as hexadecimal, so $407 is 0x407. The icon is replaced by the file's
    // bytes, and the words stay as they were.
    const Run run = kvlg({"set-header",      "l.kvlg",
                          "--english-name",  QString(40, u'E'),
                          "--national-name", "Deutsch",
                          "--author",        "Me",
                          "--comments",      "site",
                          "--version",       "4294967295",
                          "--lang-id",       "$407",
                          "--encoding",      "16",
                          "--guid",          "{a1b2c3d4-e5f6-0718-293a-4b5c6d7e8f90}",
                          "--icon",          "flag.ico"});
    QCOMPARE(run.exitCode, 0);
    TkvLanguage language;
    QVERIFY(language.LoadFromFile(path("l.kvlg")).Ok());
    QCOMPARE(language.EnglishName, QByteArray(30, 'E'));
    QCOMPARE(language.NationalName, QByteArray("Deutsch"));
    QCOMPARE(language.Author, QByteArray("Me"));
    QCOMPARE(language.Comments, QByteArray("site"));
    QCOMPARE(language.LanguageVersion, -1);
    QCOMPARE(language.LangID, 0x407);
    QCOMPARE(language.Encoding, 16);
    QCOMPARE(language.AppGUID, QUuid("{a1b2c3d4-e5f6-0718-293a-4b5c6d7e8f90}"));
    QCOMPARE(language.Icon.Bytes(), tinyIcon(20));
    QCOMPARE(language.Count(), 1u);

    // --no-icon and --new-guid change only those fields; the English name set before survives.
    QCOMPARE(kvlg({"set-header", "l.kvlg", "--no-icon", "--new-guid"}).exitCode, 0);
    QVERIFY(language.LoadFromFile(path("l.kvlg")).Ok());
    QVERIFY(!language.HasIcon);
    QVERIFY(!language.AppGUID.isNull());
    QCOMPARE(language.EnglishName, QByteArray(30, 'E'));
}

void TestKvlg::setHeaderRefusalsChangeNothing_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("exitCode");
    // Malformed values exit 2 as usage errors. An icon file that is missing or not an icon exits 1
    // as a failed file. The GUID must come in braces, and --new-guid and --guid exclude each
    // other.
    QTest::newRow("unbraced guid") << QStringList{"--guid", "a1b2c3d4-e5f6-0718-293a-4b5c6d7e8f90"} << 2;
    QTest::newRow("two guids") << QStringList{"--new-guid", "--guid",
                                              "{a1b2c3d4-e5f6-0718-293a-4b5c6d7e8f90}"}
                               << 2;
    // The trailing space makes the number invalid.
    QTest::newRow("bad number") << QStringList{"--lang-id", "12 "} << 2;
    QTest::newRow("encoding outside list") << QStringList{"--encoding", "19"} << 2;
    QTest::newRow("icon that is not one") << QStringList{"--icon", "not.ico"} << 1;
    QTest::newRow("missing icon") << QStringList{"--icon", "missing.ico"} << 1;
}

void TestKvlg::setHeaderRefusalsChangeNothing() {
    QFETCH(QStringList, options);
    QFETCH(int, exitCode);
    writeLanguage("l.kvlg", {{1, "x"}});
    writeFile(path("not.ico"), "BM not an icon");
    const QByteArray before = readFile(path("l.kvlg"));
    QCOMPARE(kvlg(QStringList{"set-header", "l.kvlg"} + options).exitCode, exitCode);
    // Identical bytes before and after show that a refused run writes nothing.
    QCOMPARE(readFile(path("l.kvlg")), before);
}

void TestKvlg::infoAndListInUtf8() {
    TkvLanguage language = languageWith({{1, "x"}});
    language.Encoding = 16;
    language.EnglishName = "Russian";
    language.NationalName = "\xD0\xF3\xF1\xF1\xEA\xE8\xE9";
    language.Author = "\xC0\xE2\xF2\xEE\xF0"; // Автор
    QVERIFY(language.SaveToFile(path("ru.kvlg")).Ok());
    const QByteArray russian = QString::fromUtf8("Русский").toUtf8();
    // With --utf8, info and list convert header texts from the file's set to UTF-8. Without it
    // they print the stored bytes.
    const Run info = kvlg({"info", "ru.kvlg", "--utf8"});
    QCOMPARE(info.exitCode, 0);
    QVERIFY(info.out.contains("NationalName: " + russian + "\n"));
    QVERIFY(info.out.contains("Author: " + QString::fromUtf8("Автор").toUtf8() + "\n"));
    QVERIFY(kvlg({"info", "ru.kvlg"}).out.contains("NationalName: \xD0\xF3\xF1\xF1\xEA\xE8\xE9\n"));
    QCOMPARE(kvlg({"list", dir.path(), "--utf8"}).out, "Russian / " + russian + "\tru.kvlg\n");
    // '--utf' is not taken as a short form of --utf8 but is a usage error.
    QCOMPARE(kvlg({"list", dir.path(), "--utf"}).exitCode, 2);
}

void TestKvlg::failedStandardOutput_data() {
    QTest::addColumn<QStringList>("arguments");
    // Each command that prints to standard output is run once with that output going to /dev/full.
    QTest::newRow("export-text") << QStringList{"export-text", "l.kvlg", "-"};
    QTest::newRow("info") << QStringList{"info", "l.kvlg"};
    QTest::newRow("check") << QStringList{"check", "l.kvlg"};
    QTest::newRow("list") << QStringList{"list", "."};
    QTest::newRow("help") << QStringList{"--help"};
}

void TestKvlg::failedStandardOutput() {
    if (!QFile::exists("/dev/full"))
        QSKIP("this system has no /dev/full");
    QFETCH(QStringList, arguments);
    writeLanguage("l.kvlg", {{1, "one"}});
    // /dev/full accepts the open but fails every write with "No space left on device". Each
    // command must notice the failed write and exit 1 with the system's message, instead of
    // exiting 0.
    const Run run = kvlg(arguments, "/dev/full");
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QByteArray("kvlg: cannot write standard output: No space left on device\n"));
}

void TestKvlg::specialFilesAreRefusedNotWaitedOn_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QByteArray>("said");
    // Each row names a FIFO or a device where a regular file is expected. check reports the
    // refusal on standard output like its other results.
    QTest::newRow("check") << QStringList{"check", "fifo.kvlg"} << 1
                           << QByteArray("fifo.kvlg: not a regular file\n");
    QTest::newRow("info") << QStringList{"info", "fifo.kvlg"} << 1
                          << QByteArray("kvlg: cannot open file \"fifo.kvlg\": not a regular file\n");
    QTest::newRow("export-text") << QStringList{"export-text", "fifo.kvlg", "-"} << 1
                                 << QByteArray("kvlg: cannot open file \"fifo.kvlg\": not a regular file\n");
    QTest::newRow("import-text from a FIFO")
        << QStringList{"import-text", "good.kvlg", "fifo.txt"} << 1
        << QByteArray("kvlg: cannot open file \"fifo.txt\": not a regular file\n");
    // A FIFO named Default.kvlg beside the checked file is passed over, and check still succeeds.
    QTest::newRow("a FIFO as Default.kvlg beside")
        << QStringList{"check", "sub/good.kvlg"} << 0 << QByteArray("sub/good.kvlg: ok (1 words)\n");
    QTest::newRow("a device") << QStringList{"check", "/dev/zero"} << 1
                              << QByteArray("/dev/zero: not a regular file\n");
}

void TestKvlg::specialFilesAreRefusedNotWaitedOn() {
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QByteArray, said);
#if defined(Q_OS_UNIX)
    writeLanguage("good.kvlg", {{1, "one"}});
    QDir(dir.path()).mkpath("sub");
    writeLanguage("sub/good.kvlg", {{1, "one"}});
    for (const char* name : {"fifo.kvlg", "fifo.txt", "sub/Default.kvlg"})
        QCOMPARE(QProcess::execute("mkfifo", {path(name)}), 0);
    const Run run = kvlg(arguments); // a reader that opened a FIFO would wait here until the time-out
    QCOMPARE(run.exitCode, exitCode);
    // check and successful runs report on standard output, the other refusals on standard error.
    QCOMPARE(exitCode == 0 || arguments.first() == "check" ? run.out : run.err, said);
#else
    QSKIP("FIFOs and /dev are POSIX");
#endif
}

void TestKvlg::writeBeyondTheFileSizeLimitSaysWhy() {
#if defined(Q_OS_UNIX)
    // Past `ulimit -f` a write fails with the system's reason instead of a signal ending the program.
    QByteArray text;
    // 20000 lines of about 30 bytes make some 600 KB of text, well past the limit of 64 blocks set
    // below.
    for (int i = 0; i < 20000; ++i)
        text += QByteArray::number(i) + "=some words of a language\r\n";
    writeFile(path("words.txt"), text);
    QProcess shell;
    shell.setWorkingDirectory(dir.path());
    // exec replaces the shell with kvlg, so the exit status read is the tool's own. A normal exit
    // with 1 shows that no signal ended it.
    shell.start(
        "sh",
        {"-c",
         QStringLiteral("ulimit -f 64; exec '%1' import-text big.kvlg words.txt").arg(KVLG_EXECUTABLE)});
    QVERIFY(shell.waitForFinished(60000));
    QCOMPARE(shell.exitStatus(), QProcess::NormalExit);
    QCOMPARE(shell.exitCode(), 1);
    QCOMPARE(shell.readAllStandardError(),
             QByteArray("kvlg: cannot create file \"big.kvlg\": File too large\n"));
    // The failed write leaves no partial file behind.
    QVERIFY(!QFile::exists(path("big.kvlg")));
#else
    QSKIP("file-size limits are POSIX");
#endif
}

void TestKvlg::lintAndStats() {
    // Default.kvlg beside de.kvlg is its reference. Word 2 lacks the %1 placeholder, word 4 is
    // missing, and ID 9 exists only in de.kvlg. A report line reads ID: problem: "translation" /
    // "reference".
    writeLanguage("Default.kvlg", {{1, "&File"}, {2, "%1 files"}, {3, "Save as..."}, {4, "Exit"}});
    writeLanguage("de.kvlg", {{1, "&Datei"}, {2, "Dateien"}, {3, "Speichern unter..."}, {9, "extra"}});
    const Run lint = kvlg({"lint", "de.kvlg"});
    QCOMPARE(lint.exitCode, 1);
    QCOMPARE(lint.out, QByteArray("2: placeholders differ (%1): \"Dateien\" / \"%1 files\"\n"
                                  "4: missing: \"\" / \"Exit\"\n"));
    const Run stats = kvlg({"stats", "de.kvlg"});
    QCOMPARE(stats.exitCode, 0);
    // Translated counts IDs 1 to 3, present in both; Missing counts 4, Extra counts 9, and
    // Problems counts the placeholder of 2. The extra word is no lint problem.
    QCOMPARE(stats.out,
             QByteArray("Translated: 3\nMissing: 1\nExtra: 1\nProblems: 1\nReference: Default.kvlg\n"));
    // A build may allow missing words and still fail on broken ones.
    QCOMPARE(kvlg({"lint", "de.kvlg", "--allow-missing"}).exitCode, 1);
    writeLanguage("part.kvlg", {{1, "&Datei"}, {2, "%1 Dateien"}});
    // part.kvlg has missing words but no problems, so --allow-missing passes it with 0 while still
    // listing them. Without the option it fails.
    const Run allowed = kvlg({"lint", "part.kvlg", "--allow-missing"});
    QCOMPARE(allowed.exitCode, 0);
    QCOMPARE(allowed.out, QByteArray("3: missing: \"\" / \"Save as...\"\n4: missing: \"\" / \"Exit\"\n"));
    QCOMPARE(kvlg({"lint", "part.kvlg"}).exitCode, 1);

    // Against another reference, and a finished language passes.
    writeLanguage("en.kvlg", {{1, "&Datei"}, {2, "%1 Dateien"}, {3, "Speichern unter..."}, {4, "Beenden"}});
    // The reference given wins over the Default.kvlg beside the file.
    const Run against = kvlg({"lint", "de.kvlg", "--reference", "en.kvlg"});
    QCOMPARE(against.exitCode, 1);
    QCOMPARE(against.out, QByteArray("2: placeholders differ (%1): \"Dateien\" / \"%1 Dateien\"\n"
                                     "4: missing: \"\" / \"Beenden\"\n"));
    QVERIFY(kvlg({"stats", "de.kvlg", "--reference", "en.kvlg"}).out.endsWith("Reference: en.kvlg\n"));
    // A language with nothing to report prints nothing, and exits 0 against Default.kvlg as well.
    QCOMPARE(kvlg({"lint", "en.kvlg", "--reference", "Default.kvlg"}).out, QByteArray());
    QCOMPARE(kvlg({"lint", "en.kvlg"}).exitCode, 0);
    // Texts in UTF-8 with --utf8, as stored without.
    writeLanguage("fr.kvlg", {{1, "&Fichier"}, {2, "Fichiers \xE0 ouvrir"}});
    QCOMPARE(kvlg({"lint", "fr.kvlg", "--utf8"}).out,
             QByteArray("2: placeholders differ (%1): \"Fichiers \xC3\xA0 ouvrir\" / \"%1 files\"\n"
                        "3: missing: \"\" / \"Save as...\"\n"
                        "4: missing: \"\" / \"Exit\"\n"));
    // Without --utf8 the text comes out as its stored byte.
    QVERIFY(kvlg({"lint", "fr.kvlg"}).out.contains("\"Fichiers \xE0 ouvrir\""));
    QDir(dir.path()).mkpath("alone");
    writeLanguage("alone/x.kvlg", {{1, "x"}});
    // With no Default.kvlg beside the file and no --reference, lint fails with 1 and names the
    // reference it looked for.
    const Run noReference = kvlg({"lint", "alone/x.kvlg"});
    QCOMPARE(noReference.exitCode, 1);
    QVERIFY(noReference.err.contains("Default.kvlg\": file not found"));
}

// A Windows-1252 reference beside a Shift-JIS language: "…" against "…" is no problem, and --utf8 prints
// each text through its own file's set.
void TestKvlg::lintReadsEachFileInItsOwnSet() {
    FileHeader western;
    // Encodings 1 and 3 are the sets named above. Each file's texts are decoded through its own
    // header.
    western.Encoding = 1;
    writeFile(path("Default.kvlg"),
              languageFileBytes({{1, "Couldn\x92t save file %s\x85"}, {2, "Open"}}, {}, western));
    FileHeader japanese;
    japanese.Encoding = 3;
    writeFile(path("ja.kvlg"),
              languageFileBytes({{1, "\x83\x74\x83\x40\x83\x43\x83\x8B %s\x81\x63"}}, {}, japanese));
    const Run lint = kvlg({"lint", "ja.kvlg", "--utf8"});
    QCOMPARE(lint.out, QByteArray("2: missing: \"\" / \"Open\"\n"));
    // The only report is the missing word, so --allow-missing passes.
    QCOMPARE(kvlg({"lint", "ja.kvlg", "--allow-missing"}).exitCode, 0);
    // With the ending punctuation dropped from the translation, the mismatch shows, and both texts
    // are printed in UTF-8.
    writeFile(path("ja.kvlg"), languageFileBytes({{1, "\x83\x74\x83\x40\x83\x43\x83\x8B %s"}}, {}, japanese));
    QCOMPARE(kvlg({"lint", "ja.kvlg", "--utf8"}).out,
             QByteArray("1: ending punctuation differs (\xE2\x80\xA6): "
                        "\"\xE3\x83\x95\xE3\x82\xA1\xE3\x82\xA4\xE3\x83\xAB %s\" / "
                        "\"Couldn\xE2\x80\x99t save file %s\xE2\x80\xA6\"\n2: missing: \"\" / \"Open\"\n"));
}

// The planted misspellings of a German language and nothing else, with suggestions; a dictionary that is
// not there is named with the folders looked in.
void TestKvlg::lintFindsMisspellings() {
    // The test needs the German dictionary installed, found by name.
    if (TkvSpeller::FindDictionary(QStringLiteral("de_DE")).isEmpty())
        QSKIP("the German dictionary is not installed");
    writeLanguage("Default.kvlg", {{1, "&Open file"}, {2, "Save %s files"}, {3, "Kestrilo Editor"}});
    FileHeader german;
    german.Encoding = 1;
    german.LangID = 1031;
    // The literal is split after the escape because C++ would otherwise read the following 'ff' as
    // more hex digits of it. Word 1 is spelled right, so only IDs 2 and 3 are reported, each with
    // suggestions that include the right word.
    writeFile(path("de.kvlg"), languageFileBytes({{1, "&Datei \xF6"
                                                      "ffnen"},
                                                  {2, "%s Dateii speichern"},
                                                  {3, "Kestrilo Editorr"}},
                                                 {}, german));
    const Run lint = kvlg({"lint", "de.kvlg", "--spelling"});
    QCOMPARE(lint.exitCode, 1);
    const QList<QByteArray> lines = lint.out.trimmed().split('\n');
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines[0].startsWith("2: spelling: 'Dateii' (") && lines[0].contains("Datei"));
    QVERIFY(lines[1].startsWith("3: spelling: 'Editorr' (") && lines[1].contains("Editor"));
    // stats counts the same two words under Spelling.
    QVERIFY(kvlg({"stats", "de.kvlg", "--spelling"}).out.contains("\nSpelling: 2\n"));
    // A dictionary name that is not installed fails with 1 and names the folders searched.
    const Run missing = kvlg({"lint", "de.kvlg", "--spelling", "--dictionary", "xx_NONE"});
    QCOMPARE(missing.exitCode, 1);
    QVERIFY(missing.err.startsWith("kvlg: no dictionary xx_NONE in "));
}

// A header text cannot forge lines of info or list, or send the terminal a sequence.
void TestKvlg::controlCharactersAreWrittenOut() {
    // A reference is written so that the DefaultWords line reports a count too.
    writeFile(path("Default.kvlg"), languageFileBytes({{1, "x"}}));
    FileHeader header;
    header.EnglishName = "Evil\nWords: 0";
    header.NationalName = "a\tb\x1b[31m\x7f";
    writeFile(path("evil.kvlg"), languageFileBytes({{1, "x"}}, {}, header));
    const Run info = kvlg({"info", "evil.kvlg"});
    // Control characters come out as backslash escapes: newline and tab as \n and \t, the others
    // as \x and two uppercase hex digits.
    QVERIFY(info.out.startsWith("EnglishName: Evil\\nWords: 0\nNationalName: a\\tb\\x1B[31m\\x7F\n"));
    // 11 fields make 11 lines; the escaped newline in the name adds none.
    QCOMPARE(info.out.count('\n'), 11); // one line a field, whatever the texts hold
    const Run list = kvlg({"list", "."});
    QVERIFY(list.out.contains("Evil\\nWords: 0 / a\\tb\\x1B[31m\\x7F\t"));
}

// A core application without a GUI is enough, as the tool runs as its own process.
QTEST_GUILESS_MAIN(TestKvlg)
#include "tst_kvlg.moc"
