/*
 * Tests the building of a Pascal constants unit from a language's words. TextToIdentifier turns a
 * word's text into an identifier, PascalUnitText assembles the unit and fills an optional
 * TkvPascalReport, ExportPascalUnitFile writes it to a file, and ValidUnitName proposes a usable
 * unit name. Expected unit text is compared byte for byte, so CRLF endings and indentation matter.
 * The last test compiles the exported unit with Free Pascal when it is installed and runs a
 * program that prints each constant.
 */
#include "kvLanguage.h"
#include "kvPascalUnit.h"
#include "kvTestFiles.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvtest;

using Words = QList<QPair<quint32, QByteArray>>;

class TestPascalUnit : public QObject {
    Q_OBJECT

private slots:
    void textToIdentifier_data();
    void textToIdentifier();
    void unitText();
    void exportNamesTheUnitAfterTheFile();
    void repeatedNamesAreLeftOut();
    void unitNames_data();
    void unitNames();
    void unitCompiles_data();
    void unitCompiles();
};

void TestPascalUnit::textToIdentifier_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("identifier");
    // Blanks become underscores, while punctuation, dashes, control characters and non-ASCII bytes
    // are dropped; letters, digits and underscores stay as they are.
    QTest::newRow("blanks") << QByteArray("Add new word") << QByteArray("Add_new_word");
    QTest::newRow("punctuation dropped") << QByteArray("Save as...") << QByteArray("Save_as");
    QTest::newRow("dash dropped") << QByteArray("Open-file") << QByteArray("Openfile");
    QTest::newRow("digits") << QByteArray("2024") << QByteArray("2024");
    QTest::newRow("underscore kept") << QByteArray("a_b") << QByteArray("a_b");
    QTest::newRow("control characters") << QByteArray("a\tb\r\n") << QByteArray("ab");
    QTest::newRow("non-ASCII only") << QByteArray("\xE4\xF6\xFC") << QByteArray();
    QTest::newRow("mixed non-ASCII") << QByteArray("Gr\xFC\xDF"
                                                   "e")
                                     << QByteArray("Gre");
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestPascalUnit::textToIdentifier() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, identifier);
    QCOMPARE(TextToIdentifier(text), identifier);
}

void TestPascalUnit::unitText() {
    // ID 2 has an empty text, ID 3 a 30-character name and ID 4 a 31-character name, and IDs 5 and
    // 6 give different identifiers; 3000000000 is above the signed 32-bit range.
    TkvLanguage language = languageWith({{101, "Add new word"},
                                         {2, ""},
                                         {3, QByteArray(30, 'a')},
                                         {4, QByteArray(31, 'b')},
                                         {5, "Open file"},
                                         {6, "Open-file"},
                                         {3000000000u, "Big"}});
    // Constants are listed by ascending ID, not in the order given. An empty text still gives the
    // bare "kvl_" constant, and the 31-character name is missing.
    QByteArray expected = "unit kvLangConstants;\r\n"
                          "interface\r\n"
                          "uses\r\n"
                          "  SysUtils;\r\n"
                          "\r\n"
                          "Const\r\n"
                          "    kvl_=2;\r\n"
                          "    kvl_" +
                          QByteArray(30, 'a') +
                          "=3;\r\n"
                          "    kvl_Open_file=5;\r\n"
                          "    kvl_Openfile=6;\r\n"
                          "    kvl_Add_new_word=101;\r\n"
                          "    kvl_Big=3000000000;\r\n"
                          "    //\r\n"
                          "Var\r\n"
                          "    LanguageAppGUID :TGUID='{00000000-0000-0000-0000-000000000000}';\r\n"
                          "\r\n"
                          "implementation\r\n"
                          "\r\n"
                          "end.\r\n";
    TkvPascalReport report;
    QCOMPARE(PascalUnitText(language, "kvLangConstants", &report), expected);
    // The one word left out is ID 4, whose name is one character longer than the 30 that are kept.
    QCOMPARE(report.LeftOut, 1u);
    QVERIFY(report.RepeatedIds.isEmpty());
    QVERIFY(report.ProposedUnitName.isEmpty());

    // A set AppGUID appears braced and upper-cased in place of the zero GUID; the report pointer
    // may be omitted.
    language.AppGUID = QUuid("{a1b2c3d4-e5f6-0718-293a-4b5c6d7e8f90}");
    QVERIFY(PascalUnitText(language, "u").contains("TGUID='{A1B2C3D4-E5F6-0718-293A-4B5C6D7E8F90}';\r\n"));
}

void TestPascalUnit::exportNamesTheUnitAfterTheFile() {
    QTemporaryDir dir;
    const TkvLanguage language = languageWith({{1, "x"}});
    const QString file = dir.filePath("my lang.pas");
    // Exporting twice to the same file succeeds both times, so an existing file is overwritten.
    QVERIFY(ExportPascalUnitFile(language, file).Ok());
    TkvPascalReport report;
    QVERIFY(ExportPascalUnitFile(language, file, &report).Ok());
    QVERIFY(readFile(file).startsWith("unit my lang;\r\ninterface\r\n")); // as the file is named
    // The unit keeps the file's name with its blank, and the report proposes a valid name instead.
    QCOMPARE(report.ProposedUnitName, QStringLiteral("my_lang"));
    // A file in a folder that does not exist gives the Unwritable status.
    QCOMPARE(ExportPascalUnitFile(language, dir.filePath("missing/u.pas")).Status, TkvFileStatus::Unwritable);
}

void TestPascalUnit::repeatedNamesAreLeftOut() {
    // Japanese words keep only their ASCII bytes: two of them give one name; Pascal tells no case apart.
    const TkvLanguage language = languageWith({{1, "\x93\xFA\x96\x7B"},
                                               {2, "\x8C\xEA"},
                                               {3, "tC"},
                                               {4, "\x83tC"},
                                               {5, "Open"},
                                               {6, "open"},
                                               {7, "a b"},
                                               {8, "a_b"}});
    TkvPascalReport report;
    const QByteArray unit = PascalUnitText(language, "u", &report);
    // Names are compared without case, and the word with the lowest ID keeps each name; every
    // later one is reported here and not counted in LeftOut.
    QCOMPARE(report.RepeatedIds, (QList<quint32>{2, 4, 6, 8})); // each later one
    QCOMPARE(report.LeftOut, 0u);
    QVERIFY(unit.contains("    kvl_tC=3;\r\n    kvl_Open=5;\r\n    kvl_a_b=7;\r\n"));
}

void TestPascalUnit::unitNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("valid");
    QTest::newRow("fine") << "kvLangConstants"
                          << "kvLangConstants";
    QTest::newRow("a dash") << "my-lang"
                            << "my_lang";
    // A reserved word in any case gets "_unit" appended, a leading digit gets "unit_" put in
    // front, and an empty name falls back to kvLangConstants.
    QTest::newRow("a reserved word") << "begin"
                                     << "begin_unit";
    QTest::newRow("in another case") << "Unit"
                                     << "Unit_unit";
    QTest::newRow("a digit first") << "2024"
                                   << "unit_2024";
    QTest::newRow("nothing") << ""
                             << "kvLangConstants";
}

void TestPascalUnit::unitNames() {
    QFETCH(QString, name);
    QFETCH(QString, valid);
    QCOMPARE(ValidUnitName(name), valid);
}

// The unit compiles with Free Pascal, and every constant is its word's ID.
void TestPascalUnit::unitCompiles_data() {
    QTest::addColumn<Words>("words");
    // The ids column lists, in the same order, the values the compiled program must print for
    // these constants.
    QTest::addColumn<QStringList>("constants"); // as the unit names them
    QTest::addColumn<QList<quint32>>("ids");
    QTest::newRow("plain words") << Words{{100, "File"}, {101, "Add new word"}}
                                 << QStringList{"kvl_File", "kvl_Add_new_word"} << QList<quint32>{100, 101};
    QTest::newRow("names in other cases and spellings")
        << Words{{1, "Open"}, {2, "open"}, {3, "a b"}, {4, "a_b"}, {5, "OPEN!"}}
        << QStringList{"kvl_Open", "kvl_a_b"} << QList<quint32>{1, 3};
    QTest::newRow("the largest ID, a long word, no ASCII")
        << Words{{7, QByteArray(31, 'x')}, {8, "\x93\xFA"}, {4294967295u, "Max"}}
        << QStringList{"kvl_", "kvl_Max"} << QList<quint32>{8, 4294967295u};
}

void TestPascalUnit::unitCompiles() {
    QFETCH(Words, words);
    QFETCH(QStringList, constants);
    QFETCH(QList<quint32>, ids);
    // Without fpc on the search path the test is skipped instead of failing.
    const QString fpc = QStandardPaths::findExecutable("fpc");
    if (fpc.isEmpty())
        QSKIP("Free Pascal (fpc) is not installed; scripts/install-deps.sh installs it");
    TkvLanguage language;
    for (const auto& [id, text] : words)
        language.SetWord(id, text);
    QTemporaryDir dir;
    // The unit file name kvc.pas also names the unit, which is what lets "uses kvc" find it.
    QVERIFY(ExportPascalUnitFile(language, dir.filePath("kvc.pas")).Ok());
    QByteArray program("program check;\nuses kvc;\nbegin\n");
    for (const QString& constant : constants)
        program += "  writeln(" + constant.toLatin1() + ");\n";
    program += "end.\n";
    writeFile(dir.filePath("check.pas"), program);
    QProcess compile;
    compile.setWorkingDirectory(dir.path());
    compile.start(fpc, {"-v0", "check.pas"});
    QVERIFY(compile.waitForFinished(60000));
    // On a failed compile the compiler's output becomes the failure message.
    QVERIFY2(compile.exitCode() == 0, compile.readAllStandardOutput().constData());
    QProcess run;
    run.start(dir.filePath("check"));
    QVERIFY(run.waitForFinished(60000));
    QByteArray expected;
    for (const quint32 id : ids)
        expected += QByteArray::number(id) + '\n';
    // The program prints each constant on its own line, so the output must list the expected IDs
    // in order.
    QCOMPARE(run.readAllStandardOutput(), expected);
}

QTEST_APPLESS_MAIN(TestPascalUnit)
#include "tst_pascal_unit.moc"
