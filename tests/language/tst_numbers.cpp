/*
 * Table-driven checks of the number, path and GUID helpers: each _data function lists inputs with
 * the expected outcome, and the matching test runs the helper on every row. ParseInteger and
 * ParseUnsigned return an empty optional when they reject the text, while HexToInt returns 0, so
 * its rows cannot tell a failure from a parsed zero. Each path row names the separator style the
 * path is read in, and the test checks that the folder part and the file part join back into the
 * whole path.
 */
#include "kvFileRoutines.h"
#include "kvGuid.h"
#include "kvNumbers.h"

#include <QtTest>

class TestNumbers : public QObject {
    Q_OBJECT

private slots:
    void parseInteger_data();
    void parseInteger();
    void parseUnsigned_data();
    void parseUnsigned();
    void hexToInt_data();
    void hexToInt();
    void fileNameWithoutExt_data();
    void fileNameWithoutExt();
    void guidText_data();
    void guidText();
    void guidToTextIsBracedUpperCase();
};

void TestNumbers::parseInteger_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qint32>("value");
    QTest::newRow("decimal") << "123" << true << 123;
    // Only spaces are skipped, and only before the number; a tab or a trailing blank makes the
    // whole text fail.
    QTest::newRow("leading blanks") << "   42" << true << 42;
    QTest::newRow("plus") << "+7" << true << 7;
    QTest::newRow("minus") << "-7" << true << -7;
    QTest::newRow("leading zeros") << "0007" << true << 7;
    QTest::newRow("largest") << "2147483647" << true << 2147483647;
    // The lowest value is written as -2147483647 - 1 because the literal 2147483648 does not fit
    // an int before the minus is applied.
    QTest::newRow("smallest") << "-2147483648" << true << qint32(-2147483647 - 1);
    QTest::newRow("dollar hex") << "$1A" << true << 26;
    QTest::newRow("x hex") << "x1a" << true << 26;
    QTest::newRow("X hex") << "X1A" << true << 26;
    QTest::newRow("0x hex") << "0x1A" << true << 26;
    QTest::newRow("0X hex") << "0Xff" << true << 255;
    // Hex text gives a 32-bit pattern rather than a range-checked magnitude: eight Fs read as -1,
    // and a leading minus then negates that, so -$FFFFFFFF gives 1.
    QTest::newRow("eight F") << "$FFFFFFFF" << true << -1;
    QTest::newRow("negated hex") << "-$10" << true << -16;
    QTest::newRow("negated eight F") << "-$FFFFFFFF" << true << 1;
    QTest::newRow("signed hex with blanks") << "  +0x10" << true << 16;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("blanks only") << "   " << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("prefix only") << "$" << false << 0;
    QTest::newRow("0x only") << "0x" << false << 0;
    QTest::newRow("trailing blank") << "12 " << false << 0;
    QTest::newRow("trailing letter") << "12a" << false << 0;
    QTest::newRow("decimal overflow") << "2147483648" << false << 0;
    QTest::newRow("negative overflow") << "-2147483649" << false << 0;
    // Hex allows at most eight digits, and leading zeros count toward that limit here: "$0000001F"
    // passes, while "$000000001" fails even though its value is 1.
    QTest::newRow("nine significant hex digits") << "$1FFFFFFFF" << false << 0;
    QTest::newRow("eight hex digits with zeros") << "$0000001F" << true << 31;
    QTest::newRow("nine hex digits with zeros") << "$000000001" << false << 0;
    QTest::newRow("nine digits after 0x") << "0x000000001" << false << 0;
    // Without a hex prefix the text is decimal, so a hex letter is rejected.
    QTest::newRow("hex digit in decimal") << "1f" << false << 0;
    QTest::newRow("two signs") << "--1" << false << 0;
    QTest::newRow("blank after sign") << "- 1" << false << 0;
    QTest::newRow("tab is not a blank") << "\t1" << false << 0;
    // Only ASCII digits count; a digit from another script fails.
    QTest::newRow("arabic-indic digit") << QString(QChar(0x0661)) << false << 0;
    QTest::newRow("huge") << "99999999999999999999999" << false << 0;
}

void TestNumbers::parseInteger() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(qint32, value);
    const auto parsed = ParseInteger(QStringView(text));
    QCOMPARE(parsed.has_value(), ok);
    if (ok)
        QCOMPARE(*parsed, value);
    // The byte-view overload must agree with the string overload row by row; each text here is its
    // UTF-8 form, so the non-ASCII row has to fail there too.
    QVERIFY(ParseInteger(QByteArrayView(text.toUtf8())) == parsed);
}

void TestNumbers::parseUnsigned_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<quint32>("value");
    // The unsigned parser accepts the full 32-bit range in decimal, and a minus sign gives the
    // two's-complement pattern: -1 gives 4294967295.
    QTest::newRow("signed range") << QByteArray("2147483647") << true << 2147483647u;
    QTest::newRow("just past signed range") << QByteArray("2147483648") << true << 2147483648u;
    QTest::newRow("largest") << QByteArray("4294967295") << true << 4294967295u;
    QTest::newRow("past 32 bits") << QByteArray("4294967296") << false << 0u;
    QTest::newRow("minus one") << QByteArray("-1") << true << 4294967295u;
    QTest::newRow("smallest negative") << QByteArray("-2147483648") << true << 2147483648u;
    // Negative input is limited to the signed range, so -2147483649 fails even though its pattern
    // would fit in 32 bits.
    QTest::newRow("negative overflow") << QByteArray("-2147483649") << false << 0u;
    QTest::newRow("hex") << QByteArray("$80000000") << true << 2147483648u;
    QTest::newRow("trailing blank") << QByteArray("5 ") << false << 0u;
}

void TestNumbers::parseUnsigned() {
    QFETCH(QByteArray, text);
    QFETCH(bool, ok);
    QFETCH(quint32, value);
    const auto parsed = ParseUnsigned(QByteArrayView(text));
    QCOMPARE(parsed.has_value(), ok);
    if (ok)
        QCOMPARE(*parsed, value);
}

void TestNumbers::hexToInt_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint32>("value");
    // HexToInt trims control characters as well as blanks from both ends, as the second row shows
    // with tab, CR, LF and \x01.
    QTest::newRow("blank each side") << " 1a " << 26;
    QTest::newRow("control characters trimmed") << "\t\r\n1A\x01" << 26;
    QTest::newRow("eight F") << "FFFFFFFF" << -1;
    QTest::newRow("largest positive") << "7fffffff" << 2147483647;
    // Unlike ParseInteger, leading zeros are not counted toward the eight-digit limit: "000000001"
    // gives 1, while "123456789" with nine significant digits gives 0.
    QTest::newRow("leading zeros are not significant") << "000000001" << 1;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("not hex") << "G1" << 0;
    QTest::newRow("nine digits") << "123456789" << 0;
    QTest::newRow("inner blank") << "1 2" << 0;
    // No prefix is accepted; "0x12" fails because 'x' is not a hex digit.
    QTest::newRow("prefix is not hex") << "0x12" << 0;
}

void TestNumbers::hexToInt() {
    QFETCH(QString, text);
    QFETCH(qint32, value);
    QCOMPARE(HexToInt(QStringView(text)), value);
}

void TestNumbers::fileNameWithoutExt_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<TkvPathStyle>("style");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("name");
    const auto windows = TkvPathStyle::Windows;
    const auto unix = TkvPathStyle::Unix;
    // In the Windows style a backslash, a slash and a drive colon all end the folder part; the
    // folder keeps its closing separator.
    QTest::newRow("windows path") << R"(C:\Languages\Default.kvlg)" << windows << R"(C:\Languages\)"
                                  << "Default";
    // Only the last extension is removed: "a.b.kvlg" gives "a.b".
    QTest::newRow("two dots") << "a.b.kvlg" << unix << ""
                              << "a.b";
    QTest::newRow("no dot") << "readme" << windows << ""
                            << "readme";
    QTest::newRow("unix path") << "/src/kvLangConstants.pas" << unix << "/src/"
                               << "kvLangConstants";
    QTest::newRow("slash on windows") << "C:/src/u.pas" << windows << "C:/src/"
                                      << "u";
    QTest::newRow("drive only") << "C:unit.pas" << windows << "C:"
                                << "unit";
    // In the Unix style only '/' separates, so a colon or backslash stays part of the name.
    QTest::newRow("colon in a unix name") << "/langs/de:v2.kvlg" << unix << "/langs/"
                                          << "de:v2";
    QTest::newRow("backslash in a unix name") << R"(/langs/a\b.kvlg)" << unix << "/langs/"
                                              << R"(a\b)";
    // A dot in the folder is not taken for an extension dot: "/my.dir/unit" keeps the name "unit".
    QTest::newRow("dot in folder") << "/my.dir/unit" << unix << "/my.dir/"
                                   << "unit";
    QTest::newRow("blank in name") << "/x/my lang.pas" << unix << "/x/"
                                   << "my lang";
}

void TestNumbers::fileNameWithoutExt() {
    QFETCH(QString, path);
    QFETCH(TkvPathStyle, style);
    QFETCH(QString, folder);
    QFETCH(QString, name);
    QCOMPARE(FileNameWithoutExt(path, style), name);
    QCOMPARE(FolderPart(path, style), folder);
    // The folder part keeps its trailing separator, so folder plus file name rebuilds the original
    // path exactly.
    QCOMPARE(FolderPart(path, style) + FileNamePart(path, style), path);
}

void TestNumbers::guidText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    // Both cases are accepted, and GuidToText writes upper case, so a round trip gives the
    // upper-cased input.
    QTest::newRow("upper case") << "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}" << true;
    QTest::newRow("lower case") << "{0f1e2d3c-4b5a-6978-8796-a5b4c3d2e1f0}" << true;
    QTest::newRow("no braces") << "0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0" << false;
    // Text is not trimmed, and the braces and dash positions are fixed: a leading blank, missing
    // braces or a moved dash fails.
    QTest::newRow("blank before") << " {0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0}" << false;
    QTest::newRow("dash misplaced") << "{0F1E2D3C4-B5A-6978-8796-A5B4C3D2E1F0}" << false;
    QTest::newRow("not hex") << "{0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1FG}" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("single blank") << " " << false;
}

void TestNumbers::guidText() {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    const auto guid = TextToGuid(text);
    QCOMPARE(guid.has_value(), ok);
    if (ok)
        QCOMPARE(GuidToText(*guid), text.toUpper());
}

void TestNumbers::guidToTextIsBracedUpperCase() {
    // A null QUuid gives the all-zero text, and any GUID gives 38 characters: 32 hex digits, 4
    // dashes and 2 braces.
    QCOMPARE(GuidToText(QUuid()), QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
    const QString text = GuidToText(QUuid::createUuid());
    QCOMPARE(text.size(), 38);
    QCOMPARE(text, text.toUpper());
}

QTEST_APPLESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
