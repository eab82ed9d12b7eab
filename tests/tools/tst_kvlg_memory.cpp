/*
 * Runs kvlg against a translation memory in a fresh temporary folder and checks learning,
 * suggestions, TMX export and reimport, pretranslation, two importing processes at once, and
 * recovery from a damaged memory file. The kvlg helper puts "--memory <folder>/memory.sqlite"
 * before every argument list. Runs that need no memory, or a second one, call runProgram directly.
 * init empties the folder before each test, so every test starts with no memory file.
 */
#include "kvProgramRun.h"
#include "kvTestFiles.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvtest;

// kvlg's translation memory through the executable: learning languages and TMX files, suggestions, TMX
// that translate-toolkit reads and writes, pretranslate's rules, two writers at once and a damaged memory.
class TestKvlgMemory : public QObject {
    Q_OBJECT

private slots:
    void init();
    void learnQueryAndExport();
    void peersTmx();
    void pretranslate();
    void twoWritersAtOnce();
    void damagedMemoryStartsAgain();

private:
    // arguments is taken by value and prepended twice in reverse order, so each run starts
    // "--memory" followed by the absolute path of memory.sqlite, ahead of the test's own
    // arguments.
    TkvProgramRun kvlg(QStringList arguments) {
        arguments.prepend(path("memory.sqlite"));
        arguments.prepend(QStringLiteral("--memory"));
        return runProgram(QStringLiteral(KVLG_EXECUTABLE), arguments, dir.path());
    }
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    void writeLanguage(const QString& name, std::initializer_list<std::pair<quint32, QByteArray>> words,
                       qint32 encoding = 1, qint32 langId = 1031) {
        writeLanguageFile(path(name), words, encoding, langId);
    }
    // A missing file reads as an empty array.
    QByteArray read(const QString& name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QTemporaryDir dir;
};

void TestKvlgMemory::init() {
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
}

void TestKvlgMemory::learnQueryAndExport() {
    // The reference sits beside de.kvlg in a/ with ID 1033. Word 3 has no German text, so
    // importing de learns only two pairs.
    writeLanguage("a/Default.kvlg", {{1, "&Open File"}, {2, "Close the window"}, {3, "Exit"}}, 1, 1033);
    writeLanguage("a/de.kvlg", {{1, "Datei \xF6"
                                    "ffnen"},
                                {2, "Fenster schlie\xDF"
                                    "en"}});
    const TkvProgramRun learnt = kvlg({"memory", "import", "a/de.kvlg"});
    QCOMPARE(learnt.exitCode, 0);
    // "pairs" counts the translated words found and "new" counts those the memory did not yet
    // hold; on an empty memory both are 2.
    QCOMPARE(learnt.out, QByteArray("a/de.kvlg: pairs: 2, new: 2\n"));
    const TkvProgramRun query = kvlg({"memory", "query", "Open files", "--lang", "de"});
    QCOMPARE(query.exitCode, 0);
    // A suggestion line is score, target and source separated by tabs. The target comes out in
    // UTF-8 although the language stores Windows-1252, and "Open files" against "&Open File"
    // scores 80%.
    QVERIFY2(query.out.startsWith("80%\tDatei \xC3\xB6"
                                  "ffnen\t&Open File\t"),
             query.out.constData());
    // Only the one close pair is suggested; "Close the window" gives no line.
    QCOMPARE(query.out.count('\n'), 1);
    // --lang takes a code such as "de" or a numeric language ID; the memory holds no pairs for
    // 1036, so nothing is printed.
    QCOMPARE(kvlg({"memory", "query", "Open files", "--lang", "1036"}).out, QByteArray());

    // Exported and learnt by a second memory, the memory exports the same again.
    QCOMPARE(kvlg({"memory", "export", "out.tmx"}).exitCode, 0);
    // A second memory file learns the export, and its own export to "-" (standard output) must
    // equal out.tmx byte for byte.
    const TkvProgramRun second =
        runProgram(QStringLiteral(KVLG_EXECUTABLE),
                   {"--memory", path("second.sqlite"), "memory", "import", "out.tmx"}, dir.path());
    QCOMPARE(second.out, QByteArray("out.tmx: pairs: 2, new: 2\n"));
    QCOMPARE(runProgram(QStringLiteral(KVLG_EXECUTABLE),
                        {"--memory", path("second.sqlite"), "memory", "export", "-"}, dir.path())
                 .out,
             read("out.tmx"));
    QVERIFY(read("out.tmx").contains("xml:lang=\"de\""));
    // Filtering the export by a language that has no pairs writes no units.
    QCOMPARE(kvlg({"memory", "export", "-", "--lang", "1036"}).out.count("</tu>"), 0);
}

// translate-toolkit's TMX of a PO file is learnt; its TMX reader takes ours.
void TestKvlgMemory::peersTmx() {
    if (QStandardPaths::findExecutable(QStringLiteral("po2tmx")).isEmpty())
        QSKIP("translate-toolkit is not installed");
    // This PO has no msgctxt; po2tmx turns it into a German TMX with two units.
    writeFile(path("de.po"), "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
                             "msgid \"Save &as\"\nmsgstr \"Speichern &unter\"\n\n"
                             "msgid \"Quit\"\nmsgstr \"Beenden\"\n");
    const TkvProgramRun converted = runProgram(QStandardPaths::findExecutable(QStringLiteral("po2tmx")),
                                               {"-l", "de", "de.po", "de.tmx"}, dir.path());
    QCOMPARE(converted.exitCode, 0);
    QCOMPARE(kvlg({"memory", "import", "de.tmx"}).out, QByteArray("de.tmx: pairs: 2, new: 2\n"));
    // ID 1031 finds the units that po2tmx tagged "de", and "Save as" against "Save &as" scores
    // 100%, so the ampersand does not count against the match.
    QVERIFY(
        kvlg({"memory", "query", "Save as", "--lang", "1031"}).out.startsWith("100%\tSpeichern &unter\t"));

    QCOMPARE(kvlg({"memory", "export", "ours.tmx"}).exitCode, 0);
    // The toolkit's own Python, as its scripts name it.
    QFile script(QStandardPaths::findExecutable(QStringLiteral("po2tmx")));
    QVERIFY(script.open(QIODevice::ReadOnly));
    // The script's first line starts with the two characters "#!"; dropping them leaves the
    // interpreter's path, which is the Python where the translate modules are found.
    const QString python = QString::fromLocal8Bit(script.readLine().mid(2).trimmed());
    const TkvProgramRun read = runProgram(python,
                                          {"-c",
                                           "import sys; from translate.storage import tmx\n"
                                           "store = tmx.tmxfile.parsefile(sys.argv[1])\n"
                                           "for unit in store.units: print(unit.source, '=', unit.target)",
                                           "ours.tmx"},
                                          dir.path());
    QCOMPARE(read.exitCode, 0);
    // The units come back in the order the PO gave them, each with its source and target.
    QCOMPARE(read.out, QByteArray("Save &as = Speichern &unter\nQuit = Beenden\n"));
}

// Missing words with one translation in the language or the memory are filled; two translations, or one
// the language's set cannot store, leave the word missing and are counted.
void TestKvlgMemory::pretranslate() {
    // The memory learns one Russian text for Cancel from ru and one for Help from ru2. For Copy it
    // learns two texts, the untranslated "Copy" from ru2 and ru3's own.
    writeLanguage("other/Default.kvlg", {{1, "Cancel"}, {2, "Help"}, {3, "Copy"}}, 1, 1033);
    writeLanguage("other/ru.kvlg", {{1, "\xCE\xF2\xEC\xE5\xED\xE0"}}, 16, 1049); // "Отмена" in Windows-1251
    writeLanguage("other/ru2.kvlg", {{2, "\xD1\xEF\xF0\xE0\xE2\xEA\xE0"}, {3, "Copy"}}, 16, 1049);
    writeLanguage("other/ru3.kvlg", {{3, "\xCA\xEE\xEF\xE8\xFF"}}, 16, 1049);
    QCOMPARE(kvlg({"memory", "import", "other/ru.kvlg", "other/ru2.kvlg", "other/ru3.kvlg"}).exitCode, 0);
    // Words 10 and 15 share "Cancel", word 10 with an ampersand. Words 13 and 14 share "Apply",
    // and word 13 is already translated in ru.kvlg itself.
    writeLanguage("Default.kvlg",
                  {{10, "&Cancel"}, {11, "Help"}, {12, "Copy"}, {13, "Apply"}, {14, "Apply"}, {15, "Cancel"}},
                  1, 1033);
    writeLanguage("ru.kvlg", {{13, "\xCF\xF0\xE8\xEC\xE5\xED\xE8\xF2\xFC"}}, 16, 1049);
    // Four words are filled: 10 and 15 from the memory's single Cancel, 11 from Help, and 14 from
    // the language's own word 13. Word 12 (Copy) has two translations and stays missing.
    const TkvProgramRun filled = kvlg({"pretranslate", "ru.kvlg"});
    QCOMPARE(filled.exitCode, 0);
    QCOMPARE(filled.out, QByteArray("ru.kvlg: Words filled: 4; left with two or more translations: 1\n"));
    QCOMPARE(
        runProgram(QStringLiteral(KVLG_EXECUTABLE), {"export-text", "ru.kvlg", "-"}, dir.path()).out,
        QByteArray("10=\xCE\xF2\xEC\xE5\xED\xE0\r\n11=\xD1\xEF\xF0\xE0\xE2\xEA\xE0\r\n"
                   "13=\xCF\xF0\xE8\xEC\xE5\xED\xE8\xF2\xFC\r\n14=\xCF\xF0\xE8\xEC\xE5\xED\xE8\xF2\xFC\r\n"
                   "15=\xCE\xF2\xEC\xE5\xED\xE0\r\n"));

    // ID 1049 finds the Russian pairs, but encoding 1 stores none of them, so 10, 11 and 15 are
    // counted as unstorable. Word 14 is not counted, because this file has no word 13 to copy, and
    // word 12 again has two translations.
    writeLanguage("greek.kvlg", {}, 1, 1049); // Windows-1252 cannot store the Russian words
    QCOMPARE(
        kvlg({"pretranslate", "greek.kvlg"}).out,
        QByteArray("greek.kvlg: Words filled: 0; left with two or more translations: 1; cannot be stored "
                   "in Windows-1252: 3 (IDs 10, 11, 15)\n"));
}

void TestKvlgMemory::twoWritersAtOnce() {
    // The reference starts empty and then receives 3000 English words through the text import
    // below.
    writeLanguage("Default.kvlg", {}, 1, 1033);
    QByteArray english;
    QByteArray german;
    for (int i = 1; i <= 3000; ++i) {
        english += QByteArray::number(i) + "=Text number " + QByteArray::number(i) + "\r\n";
        german += QByteArray::number(i) + "=Text Nummer " + QByteArray::number(i) + "\r\n";
    }
    writeFile(path("english.txt"), english);
    writeFile(path("german.txt"), german);
    QCOMPARE(runProgram(QStringLiteral(KVLG_EXECUTABLE), {"import-text", "Default.kvlg", "english.txt"},
                        dir.path())
                 .exitCode,
             0);
    // one.kvlg (1031) and two.kvlg (1036) receive the same 3000 German texts, so each memory
    // import adds 3000 pairs in its own language.
    for (const char* name : {"one.kvlg", "two.kvlg"}) {
        writeLanguage(name, {}, 1, QByteArray(name) == "one.kvlg" ? 1031 : 1036);
        QCOMPARE(runProgram(QStringLiteral(KVLG_EXECUTABLE), {"import-text", name, "german.txt"}, dir.path())
                     .exitCode,
                 0);
    }
    // Both processes are started before either is waited for, so their imports into the same
    // memory file can overlap; both must still end with exit code 0.
    QProcess first;
    QProcess second;
    first.setWorkingDirectory(dir.path());
    second.setWorkingDirectory(dir.path());
    first.start(QStringLiteral(KVLG_EXECUTABLE),
                {"--memory", path("memory.sqlite"), "memory", "import", "one.kvlg"});
    second.start(QStringLiteral(KVLG_EXECUTABLE),
                 {"--memory", path("memory.sqlite"), "memory", "import", "two.kvlg"});
    QVERIFY(first.waitForFinished(60000) && second.waitForFinished(60000));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(second.exitCode(), 0);
    // 6000 units means 3000 per language, with none lost to the other writer.
    QCOMPARE(kvlg({"memory", "export", "-"}).out.count("</tu>"), 6000);
}

void TestKvlgMemory::damagedMemoryStartsAgain() {
    // 1000 bytes of 'x' are no SQLite database.
    writeFile(path("memory.sqlite"), QByteArray(1000, 'x'));
    const TkvProgramRun query = kvlg({"memory", "query", "Open", "--lang", "1031"});
    QCOMPARE(query.exitCode, 0);
    QVERIFY2(query.err.contains("was damaged; it was moved to"), query.err.constData());
    // The damaged file is kept exactly once under a name that starts "memory.sqlite.damaged-", and
    // the query itself still exits with 0.
    QCOMPARE(QDir(dir.path()).entryList({"memory.sqlite.damaged-*"}).size(), 1);
}

QTEST_GUILESS_MAIN(TestKvlgMemory)
#include "tst_kvlg_memory.moc"
