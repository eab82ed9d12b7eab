#include "kvLanguage.h"
#include "kvPascalUnit.h"
#include "kvTestFiles.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kvtest;

class TestPascalUnit : public QObject {
    Q_OBJECT

private slots:
    void textToIdentifier_data();
    void textToIdentifier();
    void unitText();
    void exportNamesTheUnitAfterTheFile();
    void reportCountsRepeatedNames();
};

void TestPascalUnit::textToIdentifier_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("identifier");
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
    TkvLanguage language = languageWith({{101, "Add new word"},
                                         {2, ""},
                                         {3, QByteArray(30, 'a')},
                                         {4, QByteArray(31, 'b')},
                                         {5, "Open file"},
                                         {6, "Open-file"},
                                         {3000000000u, "Big"}});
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
    QCOMPARE(report.LeftOut, 1u);
    QCOMPARE(report.RepeatedNames, 0u);

    language.AppGUID = QUuid("{a1b2c3d4-e5f6-0718-293a-4b5c6d7e8f90}");
    QVERIFY(PascalUnitText(language, "u").contains("TGUID='{A1B2C3D4-E5F6-0718-293A-4B5C6D7E8F90}';\r\n"));
}

void TestPascalUnit::exportNamesTheUnitAfterTheFile() {
    QTemporaryDir dir;
    const TkvLanguage language = languageWith({{1, "x"}});
    const QString file = dir.filePath("my lang.pas");
    QVERIFY(ExportPascalUnitFile(language, file).Ok());
    QVERIFY(readFile(file).startsWith("unit my lang;\r\ninterface\r\n"));
    QCOMPARE(ExportPascalUnitFile(language, dir.filePath("missing/u.pas")).Status, TkvFileStatus::Unwritable);
}

void TestPascalUnit::reportCountsRepeatedNames() {
    // Japanese words keep only their ASCII bytes: two of them give one name, which does not compile.
    const TkvLanguage language =
        languageWith({{1, "\x93\xFA\x96\x7B"}, {2, "\x8C\xEA"}, {3, "tC"}, {4, "\x83tC"}, {5, "x"}});
    TkvPascalReport report;
    const QByteArray unit = PascalUnitText(language, "u", &report);
    QCOMPARE(report.RepeatedNames, 2u); // kvl_ twice, kvl_tC twice: each second one counts
    QCOMPARE(report.LeftOut, 0u);
    QVERIFY(unit.contains("    kvl_tC=3;\r\n    kvl_tC=4;\r\n")); // the unit itself stays as it is
}

QTEST_APPLESS_MAIN(TestPascalUnit)
#include "tst_pascal_unit.moc"
