/*
 * Each find row gives the expected start and length of the match in the original text, markers
 * included, or -1 when nothing matches. Each replace row gives the resulting text and the number
 * of replacements made, always with case ignored.
 */
#include "kvShownText.h"

#include <QtTest>

// Searching and replacing in words as menus show them: accelerator markers are left out of the comparison
// and stay where they are outside the replaced part.
class TestShownText : public QObject {
    Q_OBJECT

private slots:
    void find_data();
    void find();
    void replace_data();
    void replace();
};

void TestShownText::find_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<bool>("caseSensitive");
    QTest::addColumn<int>("from"); // -1: not found
    QTest::addColumn<int>("length");
    // The span is measured in the original text: the marker inside the match makes it 10
    // characters long for a 9-character search.
    QTest::newRow("marker inside") << "S&chlie\u00DFen"
                                   << "schlie\u00DFen" << false << 0 << 10;
    // A marker right before the match is not part of the span, so it starts at 1.
    QTest::newRow("marker before the match") << "&Datei"
                                             << "datei" << false << 1 << 5;
    // "&&" shows as one ampersand, so "Save & Exit" matches and the span covers both ampersands,
    // 12 characters.
    QTest::newRow("two markers are one ampersand") << "Save && Exit"
                                                   << "Save & Exit" << false << 0 << 12;
    // A single '&' before a letter is a marker and is not shown, so a search containing '&' cannot
    // match it.
    QTest::newRow("a lone ampersand is no match for a marker") << "&Open"
                                                               << "&O" << false << -1 << 0;
    QTest::newRow("case kept when asked") << "S&chlie\u00DFen"
                                          << "schlie\u00DFen" << true << -1 << 0;
    QTest::newRow("case folded per character") << "\u0424\u0430\u0439\u043B"
                                               << "\u0444\u0410\u0419\u043B" << false << 0 << 4;
    QTest::newRow("nothing to find") << "Datei"
                                     << "" << false << -1 << 0;
    // An ampersand with nothing after it is shown and can be matched.
    QTest::newRow("ampersand at the end is shown") << "Fish &"
                                                   << "h &" << false << 3 << 3;
}

void TestShownText::find() {
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(bool, caseSensitive);
    QFETCH(int, from);
    QFETCH(int, length);
    const auto span = FindInShownText(text, search, caseSensitive);
    QCOMPARE(span.has_value(), from >= 0);
    if (span) {
        QCOMPARE(int(span->From), from);
        QCOMPARE(int(span->Length), length);
    }
}

void TestShownText::replace_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<QString>("replaced");
    QTest::addColumn<int>("count");
    QTest::newRow("marker before the match stays") << "&Datei \u00F6ffnen"
                                                   << "datei"
                                                   << "Dokument"
                                                   << "&Dokument \u00F6ffnen" << 1;
    // When a marker lies inside the matched part, the whole part, marker included, is replaced.
    QTest::newRow("marker inside the match goes") << "Da&tei"
                                                  << "datei"
                                                  << "File"
                                                  << "File" << 1;
    QTest::newRow("every place") << "a-b-a"
                                 << "A"
                                 << "x"
                                 << "x-b-x" << 2;
    // Text put in by a replacement is not searched again, so "aa" gives "aaaa" after two
    // replacements.
    QTest::newRow("replacement holding the search") << "aa"
                                                    << "a"
                                                    << "aa"
                                                    << "aaaa" << 2;
    QTest::newRow("no match") << "Datei"
                              << "x"
                              << "y"
                              << "Datei" << 0;
}

void TestShownText::replace() {
    QFETCH(QString, text);
    QFETCH(QString, search);
    QFETCH(QString, replacement);
    QFETCH(QString, replaced);
    QFETCH(int, count);
    // Starting from -1 shows that the count is written even when nothing is replaced.
    int made = -1;
    QCOMPARE(ReplaceInShownText(text, search, replacement, false, made), replaced);
    QCOMPARE(made, count);
}

QTEST_APPLESS_MAIN(TestShownText)
#include "tst_shown_text.moc"
