/*
 * Runs the kvlg executable in a fresh temporary folder to check its PO and XLIFF export and
 * import. Each test writes language files with writeLanguageFile, calls kvlg with names relative
 * to that folder, and compares exit codes, standard output, error text and the bytes that read
 * returns. init empties the folder before every test and data row, so no file from one run is seen
 * by the next. Outside programs are looked up by tool. Only msgfmt is checked for before
 * peersTakeOurFiles begins, so any other missing program shows up as failed comparisons rather
 * than a skip.
 */
#include "kvProgramRun.h"
#include "kvTestFiles.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvtest;

// kvlg's PO and XLIFF files: a language goes out and comes back byte for byte, gettext, Qt's lconvert and
// translate-toolkit take what it writes, and the import keeps its rules.
class TestKvlgInterchange : public QObject {
    Q_OBJECT

private slots:
    void init();
    void roundTrips_data();
    void roundTrips();
    void peersTakeOurFiles();
    void importRules();
    void damagedFilesChangeNothing_data();
    void damagedFilesChangeNothing();

private:
    // Every run starts in the temporary folder, so the bare file names the tests pass resolve
    // inside it.
    TkvProgramRun kvlg(const QStringList& arguments) {
        return runProgram(QStringLiteral(KVLG_EXECUTABLE), arguments, dir.path());
    }
    TkvProgramRun tool(const QString& name, const QStringList& arguments);
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // Encoding 1 is the set that roundTrips_data's Windows-1252 row uses, and 1031 is the language
    // ID used when a test names no other; importRules passes 16 with 1049.
    void writeLanguage(const QString& name, std::initializer_list<std::pair<quint32, QByteArray>> words,
                       qint32 encoding = 1, qint32 langId = 1031) {
        writeLanguageFile(path(name), words, encoding, langId);
    }
    QByteArray read(const QString& name) const;
    QTemporaryDir dir;
};

// The QTemporaryDir is made once for the test object, so removing and recreating its folder here
// is what gives every test function and data row an empty folder.
void TestKvlgInterchange::init() {
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
}

// A missing or unreadable file reads as an empty array, so two missing files compare equal; the
// tests compare only files that a kvlg run just wrote or that an earlier step checked.
QByteArray TestKvlgInterchange::read(const QString& name) const {
    QFile file(path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// When the name is found neither on the PATH nor in Qt's folder, a default-constructed run is
// returned and nothing is skipped; the caller's checks then run against that empty result.
TkvProgramRun TestKvlgInterchange::tool(const QString& name, const QStringList& arguments) {
    // Qt's tools stand in Qt's own folder on Debian.
    QString program = QStandardPaths::findExecutable(name);
    if (program.isEmpty())
        program = QStandardPaths::findExecutable(name, {QStringLiteral("/usr/lib/qt6/bin")});
    if (program.isEmpty())
        return {};
    return runProgram(program, arguments, dir.path());
}

// Each of the six languages gives two rows, one per format, named like "Shift-JIS, po"; encoding
// is the set x.kvlg is written in, and word is the text of its word 2.
void TestKvlgInterchange::roundTrips_data() {
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("word"); // word 2, beside a missing word 3 and an extra word 9
    QTest::addColumn<QString>("format");
    const QList<std::tuple<const char*, int, QByteArray>> languages{
        {"Windows-1252", 1,
         "\xD6"
         "ffnen & %s"},
        {"Windows-1251", 16, "\xD4\xE0\xE9\xEB %1"},
        {"Shift-JIS", 3, "\x83\x74\x83\x40\x83\x43\x83\x8B\x81\x60"},
        {"quotes, backslashes, spaces", 1, "  Say \"hi\" \\ back\t "},
        {"control characters", 1, "a\x1F: b\x01\x7F\tc"},
        {"30,000 bytes", 1, QByteArray(30000, 'x')},
    };
    // A structured binding over the tuple; format becomes the suffix of both the export-/import-
    // command and the file name.
    for (const auto& [name, encoding, word] : languages) {
        for (const char* format : {"po", "xliff"})
            QTest::addRow("%s, %s", name, format) << encoding << word << QString::fromLatin1(format);
    }
}

// Exported, then imported into a copy whose words were all replaced: the copy is the language again.
void TestKvlgInterchange::roundTrips() {
    QFETCH(int, encoding);
    QFETCH(QByteArray, word);
    QFETCH(QString, format);
    // The reference has words 1 to 3 while x has 1, 2 and 9. Word 3 is therefore missing and word
    // 9 has no reference, and both cases must survive the trip.
    writeLanguage("Default.kvlg", {{1, "&Open"}, {2, "Save %s"}, {3, "Exit"}});
    writeLanguage("x.kvlg", {{1, "&Datei"}, {2, word}, {9, "Extra"}}, encoding);
    QCOMPARE(kvlg({"export-" + format, "x.kvlg", "x." + format}).exitCode, 0);
    QFile::copy(path("x.kvlg"), path("copy.kvlg"));
    // The text import puts "-" in each of the copy's three words and keeps its header and IDs, so
    // only the PO or XLIFF import can bring the original texts back.
    writeFile(path("blank.txt"), "1=-\r\n2=-\r\n9=-\r\n");
    QCOMPARE(kvlg({"import-text", "copy.kvlg", "blank.txt"}).exitCode, 0);
    const TkvProgramRun imported = kvlg({"import-" + format, "copy.kvlg", "x." + format});
    QCOMPARE(imported.exitCode, 0);
    // Three changes: words 1, 2 and 9, each going from "-" back to x's text.
    QCOMPARE(imported.out, QByteArray("copy.kvlg: Words changed: 3\n"));
    // Whole-file byte equality checks the header, the encoding and the word order as well as the
    // texts.
    QCOMPARE(read("copy.kvlg"), read("x.kvlg"));
}

// gettext's msgfmt accepts our PO and msgcat leaves it as it is; lconvert reads the same messages from both
// formats; translate-toolkit converts and filters them.
void TestKvlgInterchange::peersTakeOurFiles() {
    // Only msgfmt is looked for here; lconvert and the translate-toolkit scripts are used without
    // a check.
    if (QStandardPaths::findExecutable(QStringLiteral("msgfmt")).isEmpty())
        QSKIP("gettext's tools are not installed");
    // Word 4 of the reference ends without a space while de's ends with one, which is what
    // produces the "trailing spaces differ" note. Word 3 is missing in de, and word 9 has no
    // reference.
    writeLanguage("Default.kvlg", {{1, "&Open"}, {2, "Save %s files"}, {3, "Exit"}, {4, "Say \"hi\""}});
    writeLanguage("de.kvlg", {{1, "&\xD6"
                                  "ffnen"},
                              {2, "%s Dateien speichern"},
                              {4, "Sag \"hallo\" "},
                              {9, "Extra"}});
    QCOMPARE(kvlg({"export-po", "de.kvlg", "de.po"}).exitCode, 0);
    QCOMPARE(kvlg({"export-xliff", "de.kvlg", "de.xlf"}).exitCode, 0);
    const TkvProgramRun check = tool("msgfmt", {"--check", "-o", "/dev/null", "de.po"});
    QCOMPARE(check.exitCode, 0);
    QCOMPARE(check.err, QByteArray());
    // msgcat writes a PO in gettext's own layout, so equal output means the export already uses
    // that layout.
    QCOMPARE(tool("msgcat", {"de.po"}).out, read("de.po"));
    QVERIFY(read("de.po").contains("Language: de\\n"));
    QVERIFY(read("de.po").contains("#. trailing spaces differ\nmsgctxt \"4\""));
    // Word 9 has no reference text, so it goes out as an obsolete entry marked #~.
    QVERIFY(read("de.po").contains("#~ msgctxt \"9\""));
    QVERIFY(read("de.xlf").contains("target-language=\"de\""));

    for (const char* file : {"de.po", "de.xlf"}) {
        const TkvProgramRun converted = tool("lconvert", {"-i", file, "-o", "-", "-of", "ts"});
        QCOMPARE(converted.exitCode, 0);
        QCOMPARE(converted.out.count("<message"), 5); // four words of the reference and the extra one
        QVERIFY(converted.out.contains("<translation>%s Dateien speichern</translation>"));
    }
    const TkvProgramRun xliff = tool("po2xliff", {"de.po", "from-po.xlf"});
    QCOMPARE(xliff.exitCode, 0);
    QCOMPARE(read("from-po.xlf").count("<trans-unit"), read("de.xlf").count("<trans-unit") + 1); // + header
    QCOMPARE(tool("pofilter", {"de.po", "filtered.po"}).exitCode, 0);
    // translate-toolkit's PO of our XLIFF brings the same words back (its units are fuzzy, their IDs
    // positions).
    QCOMPARE(tool("xliff2po", {"de.xlf", "from-xliff.po"}).exitCode, 0);
    // This is the same blank-and-restore trip as roundTrips, but it goes through
    // translate-toolkit's PO of our XLIFF.
    QFile::copy(path("de.kvlg"), path("copy.kvlg"));
    writeFile(path("blank.txt"), "1=-\r\n2=-\r\n4=-\r\n9=-\r\n");
    QCOMPARE(kvlg({"import-text", "copy.kvlg", "blank.txt"}).exitCode, 0);
    // --fuzzy is needed because xliff2po marks its units fuzzy, and importRules shows that a fuzzy
    // unit is otherwise skipped as not finished.
    QCOMPARE(kvlg({"import-po", "copy.kvlg", "from-xliff.po", "--fuzzy"}).exitCode, 0);
    QCOMPARE(read("copy.kvlg"), read("de.kvlg"));
    // A PO that gettext's own tools edited still imports.
    QCOMPARE(tool("msgattrib", {"--set-fuzzy", "--only-file=/dev/null", "de.po", "-o", "attrib.po"}).exitCode,
             0);
    // msgmerge takes attrib.po as the definitions and de.po as the reference; the merged result
    // must still import into de.kvlg without an error.
    QCOMPARE(tool("msgmerge", {"--quiet", "attrib.po", "de.po", "-o", "merged.po"}).exitCode, 0);
    QCOMPARE(kvlg({"import-po", "de.kvlg", "merged.po"}).exitCode, 0);
}

// A target replaces its word; the rest is skipped, counted and named.
void TestKvlgInterchange::importRules() {
    // The reference has four words, while ru.kvlg in encoding 16 with ID 1049 starts with word 1
    // translated and word 2 holding "old".
    writeLanguage("Default.kvlg", {{1, "&Open"}, {2, "Save"}, {3, "Exit"}, {4, "Help"}});
    writeLanguage("ru.kvlg", {{1, "\xCE\xF2\xEA\xF0\xFB\xF2\xFC"}, {2, "old"}}, 16, 1049);
    // There is one unit per rule. Unit 2 translates an older msgid ("Save (before)" against
    // "Save") but is still taken. Unit 3 is fuzzy, unit 4 has a target Windows-1251 cannot store,
    // and unit 1 has a line break. Context "x" is no number, and unit 5 has plural forms.
    writeFile(
        path("in.po"),
        "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=UTF-8\\n\"\n\n"
        "msgctxt \"2\"\nmsgid \"Save (before)\"\nmsgstr \"\xD0\xA1\xD0\xBE\xD1\x85\xD1\x80\"\n\n"
        "#, fuzzy\nmsgctxt \"3\"\nmsgid \"Exit\"\nmsgstr \"\xD0\x92\xD1\x8B\xD1\x85\xD0\xBE\xD0\xB4\"\n\n"
        "msgctxt \"4\"\nmsgid \"Help\"\nmsgstr \"\xE5\xB8\xAE\"\n\n"
        "msgctxt \"1\"\nmsgid \"&Open\"\nmsgstr \"two\\nlines\"\n\n"
        "msgctxt \"x\"\nmsgid \"Key\"\nmsgstr \"no ID\"\n\n"
        "msgctxt \"5\"\nmsgid \"file\"\nmsgid_plural \"files\"\nmsgstr[0] \"a\"\nmsgstr[1] \"b\"\n");
    const TkvProgramRun imported = kvlg({"import-po", "ru.kvlg", "in.po"});
    QCOMPARE(imported.exitCode, 0);
    // Only unit 2 changes a word. The five skipped units are grouped by reason with their IDs. The
    // older-reference count is reported apart from the skips, because that target was stored
    // anyway.
    QCOMPARE(
        imported.out,
        QByteArray("ru.kvlg: Words changed: 1; units skipped: 5: key is no word ID, plural forms (IDs 5), "
                   "line break (IDs 1), cannot be stored in Windows-1251 (IDs 4), not finished (IDs 3); "
                   "targets that translate an older reference text: 1\n"));
    // Word 2 now holds the Windows-1251 form of the PO's UTF-8 target, and word 1 keeps its text
    // because the line-break unit was refused.
    QCOMPARE(kvlg({"export-text", "ru.kvlg", "-"}).out,
             QByteArray("1=\xCE\xF2\xEA\xF0\xFB\xF2\xFC\r\n2=\xD1\xEE\xF5\xF0\r\n"));
    // With --fuzzy, unit 3 is taken too. Unit 2 already matches word 2, so the count is again 1,
    // and the added word 3 makes three lines in the export.
    QVERIFY(kvlg({"import-po", "ru.kvlg", "in.po", "--fuzzy"}).out.startsWith("ru.kvlg: Words changed: 1;"));
    QCOMPARE(kvlg({"export-text", "ru.kvlg", "-"}).out.count("\r\n"), 3);
}

// Each row holds the import command, the broken file's bytes, and the text expected after "cannot
// open file "in": " in the error.
void TestKvlgInterchange::damagedFilesChangeNothing_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QByteArray>("reason");
    QTest::newRow("PO cut in a string") << "import-po" << QByteArray("msgid \"x\nmsgstr \"y\"\n")
                                        << QByteArray("line 2: end-of-line within string");
    QTest::newRow("XLIFF cut") << "import-xliff" << QByteArray("<xliff version=\"1.2\"><file")
                               << QByteArray("line 1:");
    QTest::newRow("XML that is no XLIFF")
        << "import-xliff" << QByteArray("<html/>") << QByteArray("it is no XLIFF 1.2 file");
}

// A file the reader refuses is named with its line and reason, and the language stays as it was.
void TestKvlgInterchange::damagedFilesChangeNothing() {
    QFETCH(QString, command);
    QFETCH(QByteArray, contents);
    QFETCH(QByteArray, reason);
    // The language's bytes are taken before the import, so the final comparison proves that a
    // refused file leaves the language byte for byte as it was.
    writeLanguage("x.kvlg", {{1, "one"}});
    const QByteArray before = read("x.kvlg");
    writeFile(path("in"), contents);
    const TkvProgramRun imported = kvlg({command, "x.kvlg", "in"});
    QCOMPARE(imported.exitCode, 1);
    QVERIFY2(imported.err.contains("cannot open file \"in\": " + reason), imported.err.constData());
    QCOMPARE(read("x.kvlg"), before);
}

QTEST_MAIN(TestKvlgInterchange)
#include "tst_kvlg_interchange.moc"
