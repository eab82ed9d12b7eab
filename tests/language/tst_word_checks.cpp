/*
 * Checks CheckWord, which compares a translated word with its reference text and returns one
 * TkvProblem for each broken rule. Each problem carries the word's ID, its kind and a detail. The
 * rows hold byte strings as stored, with an encoding number passed through TkvCodecs so that the
 * check sees their characters. Each row lists the expected kinds in order and the detail of the
 * first problem.
 */
#include "kvEncodings.h"
#include "kvWordChecks.h"

#include <QtTest>

// The checks of a word against its reference text, one row a rule.
class TestWordChecks : public QObject {
    Q_OBJECT

private slots:
    void checks_data();
    void checks();
};

void TestWordChecks::checks_data() {
    QTest::addColumn<QByteArray>("word");
    QTest::addColumn<QByteArray>("reference");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QList<int>>("kinds"); // TkvProblemKind, in order
    QTest::addColumn<QString>("detail");   // of the first problem
    const auto none = QList<int>{};
    const auto one = [](TkvProblemKind check) { return QList<int>{int(check)}; };
    QTest::newRow("same shape") << QByteArray("Datei \xF6"
                                              "ffnen")
                                << QByteArray("Open file") << 0 << none << "";
    QTest::newRow("printf kept") << QByteArray("%s Dateien, %5.2f%%") << QByteArray("%s files, %5.2f%%") << 0
                                 << none << "";
    // The detail of a lost placeholder is the reference's form.
    QTest::newRow("printf missing") << QByteArray("Dateien") << QByteArray("%d files") << 0
                                    << one(TkvProblemKind::Placeholders) << "%d";
    QTest::newRow("percent sign is none") << QByteArray("100%%") << QByteArray("100%%") << 0 << none << "";
    // Qt-style placeholders may change order.
    QTest::newRow("Qt placeholders reordered")
        << QByteArray("%2 von %1") << QByteArray("%1 of %2") << 0 << none << "";
    QTest::newRow("Qt placeholder twice")
        << QByteArray("%1 %1") << QByteArray("%1") << 0 << one(TkvProblemKind::Placeholders) << "%1";
    QTest::newRow("Qt placeholder of two digits")
        << QByteArray("x %10") << QByteArray("y %1") << 0 << one(TkvProblemKind::Placeholders) << "%1 %10";
    QTest::newRow("printf conversion changed") << QByteArray("%d Dateien") << QByteArray("%s files") << 0
                                               << one(TkvProblemKind::Placeholders) << "%s %d";
    QTest::newRow("brace index changed") << QByteArray("{1} Dateien") << QByteArray("{0} files") << 0
                                         << one(TkvProblemKind::Placeholders) << "{0} {1}";
    // A two-digit Qt placeholder passes when both texts have it.
    QTest::newRow("Qt placeholder 99") << QByteArray("x %99") << QByteArray("y %99") << 0 << none << "";
    // Named brace placeholders must keep their names.
    QTest::newRow("brace renamed") << QByteArray("{anzahl} Dateien") << QByteArray("{count} files") << 0
                                   << one(TkvProblemKind::Placeholders) << "{count} {anzahl}";
    QTest::newRow("brace index") << QByteArray("{0} Dateien") << QByteArray("{0} files") << 0 << none << "";
    QTest::newRow("accelerator missing")
        << QByteArray("Datei") << QByteArray("&File") << 0 << one(TkvProblemKind::Accelerators) << "&";
    QTest::newRow("double ampersand is none")
        << QByteArray("A && B") << QByteArray("A && B") << 0 << none << "";
    QTest::newRow("ampersand before a space is none")
        << QByteArray("Tom & Jerry") << QByteArray("Tom and Jerry") << 0 << none << "";
    // The accelerator may sit on another letter.
    QTest::newRow("accelerator moved") << QByteArray("&Datei") << QByteArray("F&ile") << 0 << none << "";
    QTest::newRow("leading space") << QByteArray("Datei") << QByteArray(" File") << 0
                                   << one(TkvProblemKind::LeadingSpaces) << "";
    QTest::newRow("trailing space") << QByteArray("Datei ") << QByteArray("File") << 0
                                    << one(TkvProblemKind::TrailingSpaces) << "";
    QTest::newRow("colon lost") << QByteArray("Autor") << QByteArray("Author:") << 0
                                << one(TkvProblemKind::EndPunctuation) << ":";
    QTest::newRow("other punctuation")
        << QByteArray("Speichern?") << QByteArray("Save!") << 0 << one(TkvProblemKind::EndPunctuation) << "!";
    // Different spellings of an ellipsis count as the same end mark.
    QTest::newRow("ellipsis forms agree")
        << QByteArray("Speichern unter\x85") << QByteArray("Save as...") << 0 << none << "";
    // In encoding 3 the full-width question mark counts as "?"; the bytes only make sense through
    // that codec.
    QTest::newRow("full-width question mark")
        << QByteArray("\x95\xDB\x91\xB6\x82\xB5\x82\xDC\x82\xB7\x82\xA9\x81H") << QByteArray("Save?") << 3
        << none << "";
    // An empty word is reported as EmptyWord alone.
    QTest::newRow("empty word") << QByteArray() << QByteArray("File") << 0 << one(TkvProblemKind::EmptyWord)
                                << "";
    // Without a reference there is nothing to compare against.
    QTest::newRow("empty reference") << QByteArray("x") << QByteArray() << 0 << none << "";
    // Problems come in a fixed order: placeholders, accelerators, spaces, then end punctuation.
    QTest::newRow("several") << QByteArray("Datei ") << QByteArray("&File %1:") << 0
                             << QList<int>{int(TkvProblemKind::Placeholders),
                                           int(TkvProblemKind::Accelerators),
                                           int(TkvProblemKind::TrailingSpaces),
                                           int(TkvProblemKind::EndPunctuation)}
                             << "%1";
}

void TestWordChecks::checks() {
    QFETCH(QByteArray, word);
    QFETCH(QByteArray, reference);
    QFETCH(int, encoding);
    QFETCH(QList<int>, kinds);
    QFETCH(QString, detail);
    // The ID 7 is arbitrary; every problem must carry it back.
    const QList<TkvProblem> problems = CheckWord(7, word, reference, TkvCodecs(TkvTextCodec(encoding)));
    QList<int> found;
    for (const TkvProblem& problem : problems) {
        found << int(problem.Kind);
        QCOMPARE(problem.Id, 7u);
    }
    QCOMPARE(found, kinds);
    // Only the first problem's detail is compared.
    if (!problems.isEmpty())
        QCOMPARE(problems.first().Detail, detail);
}

QTEST_APPLESS_MAIN(TestWordChecks)
#include "tst_word_checks.moc"
