/*
 * Tests TkvWordStatus, which counts a language's translated, missing, extra and problem words
 * against its reference table. The counts can be built whole with Rebuild, or in steps with Begin
 * and repeated calls to Continue. After each SetWord or DeleteWord, the caller passes the edited
 * ID to Update, together with whether the word existed before. Each incremental case is judged by
 * comparing it with a fresh Rebuild of the edited language. The last tests cover WordTextFromUtf8,
 * which converts UTF-8 word text to a language's encoding and reports the lines it cannot store,
 * and IsNonAsciiUtf8.
 */
#include "kvEncodings.h"
#include "kvLanguage.h"
#include "kvTestFiles.h"
#include "kvWordStatus.h"
#include "kvWordText.h"

#include <QtTest>

using namespace kvtest;

// The figures of a language against its reference, built whole and kept after single edits; and the
// conversion of UTF-8 word texts to a language's character set.
class TestWordStatus : public QObject {
    Q_OBJECT

private slots:
    void figures();
    void updatesMatchARebuild_data();
    void updatesMatchARebuild();
    void checkInPartsWithEditsBetween();
    void wordAddedPastTheLast();
    void utf8WordText_data();
    void utf8WordText();
    void nonAsciiUtf8_data();
    void nonAsciiUtf8();
};

namespace {

// A language of words 1, 2, 5 and 9 against a reference of 1, 2, 3 and 5; word 2 has a problem.
TkvLanguage sample() {
    return languageWith({{1, "Eins"}, {2, "Zwei"}, {5, "F\xFCnf"}, {9, "Neun"}});
}

void loadReference(TkvLanguage& language, const QString& folder) {
    // Word 2's reference ends in a colon that "Zwei" lacks, which gives word 2 its problem.
    TkvLanguage reference = languageWith({{1, "One"}, {2, "Two:"}, {3, "Three"}, {5, "Five"}});
    // The reference is saved first and then loaded as the language's default table from that file.
    QVERIFY(reference.SaveToFile(folder + QStringLiteral("/Default.kvlg")).Ok());
    QVERIFY(language.LoadDefaultTable(folder + QStringLiteral("/Default.kvlg")).Ok());
}

struct Figures {
    quint32 translated, missing, extra, problems;
    // The defaulted equality lets a test compare all four counts in one check.
    friend bool operator==(const Figures&, const Figures&) = default;
};

Figures figuresOf(const TkvWordStatus& status) {
    return {status.Translated(), status.Missing(), status.Extra(), status.Problems()};
}

} // namespace

void TestWordStatus::figures() {
    QTemporaryDir folder;
    TkvLanguage language = sample();
    TkvWordStatus status;
    status.Rebuild(language, TkvCodecs(TkvTextCodec(0)));
    // Without a reference, every word counts as extra: all four.
    QVERIFY(!status.HasReference());
    QCOMPARE(status.Extra(), 4u);
    loadReference(language, folder.path());
    status.Rebuild(language, TkvCodecs(TkvTextCodec(0)));
    QCOMPARE(status.ReferenceCount(), 4u);
    // Words 1, 2 and 5 are translated, 3 is missing, 9 is extra, and 2 has the problem.
    QVERIFY(figuresOf(status) == (Figures{3, 1, 1, 1}));
    QCOMPARE(status.ProblemIds(), QList<quint32>{2});
    QCOMPARE(ProblemsOfWord(language, TkvCodecs(TkvTextCodec(0)), 2).size(), 1);
    QVERIFY(ProblemsOfWord(language, TkvCodecs(TkvTextCodec(0)), 3).isEmpty()); // missing: nothing to check
}

void TestWordStatus::updatesMatchARebuild_data() {
    QTest::addColumn<quint32>("id");
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("remove");
    QTest::newRow("problem put right") << 2u << QByteArray("Zwei:") << false;
    QTest::newRow("problem made") << 1u << QByteArray("Eins!") << false;
    QTest::newRow("missing word added") << 3u << QByteArray("Drei") << false;
    QTest::newRow("missing word added empty") << 3u << QByteArray() << false;
    QTest::newRow("extra word added") << 7u << QByteArray("Sieben") << false;
    QTest::newRow("translated word deleted") << 2u << QByteArray() << true;
    QTest::newRow("extra word deleted") << 9u << QByteArray() << true;
}

void TestWordStatus::updatesMatchARebuild() {
    QFETCH(quint32, id);
    QFETCH(QByteArray, text);
    QFETCH(bool, remove);
    QTemporaryDir folder;
    TkvLanguage language = sample();
    loadReference(language, folder.path());
    const TkvTextCodec codec(0);
    TkvWordStatus kept;
    kept.Rebuild(language, TkvCodecs(codec));
    quint32 index = 0;
    // Whether the word existed must be read before the edit, because Update needs it and cannot
    // see it afterwards.
    const bool was = language.Find(id, index);
    if (remove)
        language.DeleteWord(index);
    else
        language.SetWord(id, text);
    // Update runs after the edit, on the language as it now stands.
    kept.Update(language, TkvCodecs(codec), id, was);
    TkvWordStatus rebuilt;
    rebuilt.Rebuild(language, TkvCodecs(codec));
    QVERIFY(figuresOf(kept) == figuresOf(rebuilt));
    QCOMPARE(kept.ProblemIds(), rebuilt.ProblemIds());
}

void TestWordStatus::checkInPartsWithEditsBetween() {
    QTemporaryDir folder;
    TkvLanguage language = sample();
    loadReference(language, folder.path());
    const TkvTextCodec codec(0);
    TkvWordStatus parts;
    parts.Begin(language);
    // The last argument limits how many words one call checks; false means the check is not
    // finished.
    QVERIFY(!parts.Continue(language, TkvCodecs(codec), 1)); // word 1 checked
    QVERIFY(!parts.IsComplete());
    // One of four words checked gives 25.
    QCOMPARE(parts.CheckedPercent(language), 25u);
    // An edit before the check's place counts at once; one after it is left to the check.
    language.SetWord(1, "Eins!");
    // Word 1 lies before the check's place, so Update counts this edit at once.
    parts.Update(language, TkvCodecs(codec), 1, true);
    language.SetWord(3, "Drei");
    // Word 3 is still ahead of the check, which will reach it later.
    parts.Update(language, TkvCodecs(codec), 3, false);
    quint32 index = 0;
    QVERIFY(language.Find(2, index));
    language.DeleteWord(index);
    parts.Update(language, TkvCodecs(codec), 2, true);
    // A budget of 100 is enough to finish, and Continue reports completion with true.
    QVERIFY(parts.Continue(language, TkvCodecs(codec), 100));
    TkvWordStatus whole;
    whole.Rebuild(language, TkvCodecs(codec));
    QVERIFY(figuresOf(parts) == figuresOf(whole));
    QCOMPARE(parts.ProblemIds(), whole.ProblemIds());
    // Word 2 is gone, so only word 1, now "Eins!" against "One", has a problem.
    QCOMPARE(parts.ProblemIds(), QList<quint32>{1});
}

// A word added after the language's last ID, while the check is under way and once it is complete.
void TestWordStatus::wordAddedPastTheLast() {
    QTemporaryDir folder;
    TkvLanguage language = sample();
    loadReference(language, folder.path());
    const TkvTextCodec codec(0);
    TkvWordStatus kept;
    kept.Begin(language);
    QVERIFY(!kept.Continue(language, TkvCodecs(codec), 1));
    // ID 50 lies past every ID the check started with, and the check is still running.
    language.SetWord(50, "Fifty");
    kept.Update(language, TkvCodecs(codec), 50, false);
    QVERIFY(kept.Continue(language, TkvCodecs(codec), 100));
    // The same case once the check is complete; "Sixty:" has no reference, so it counts as extra.
    language.SetWord(60, "Sixty:");
    kept.Update(language, TkvCodecs(codec), 60, false);
    TkvWordStatus rebuilt;
    rebuilt.Rebuild(language, TkvCodecs(codec));
    QVERIFY(figuresOf(kept) == figuresOf(rebuilt));
    QCOMPARE(kept.ProblemIds(), rebuilt.ProblemIds());
}

void TestWordStatus::utf8WordText_data() {
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<bool>("isUtf8");
    QTest::addColumn<QByteArray>("converted");
    QTest::addColumn<int>("unstorable");
    QTest::addColumn<QString>("ids"); // the report's list of the unstorable lines' IDs
    QTest::newRow("all storable, text as it was")
        << QByteArray("1=P\xC5\x99idat\n2=x") << 15 << true << QByteArray("1=P\xF8idat\n2=x") << 0 << "";
    QTest::newRow("byte-order mark dropped") << QByteArray("\xEF\xBB\xBF"
                                                           "1=a\r\n")
                                             << 0 << true << QByteArray("1=a\r\n") << 0 << "";
    QTest::newRow("unstorable lines left out") << QByteArray("1=a\r\n2=\xE6\x97\xA5\r3=b\n4=\xE6\x97\xA5")
                                               << 15 << true << QByteArray("1=a\r\n3=b\n") << 2 << "2, 4";
    QByteArray many;
    for (int id = 1; id <= 13; ++id)
        many += QByteArray::number(id * 10) + "=\xE6\x97\xA5\n";
    QTest::newRow("ten IDs named, then how many more")
        << many + "x=\xE6\x97\xA5" << 0 << true << QByteArray() << 14
        << "10, 20, 30, 40, 50, 60, 70, 80, 90, 100 and 4 more";
    // Bytes that are not valid UTF-8 give no result at all.
    QTest::newRow("not UTF-8") << QByteArray("1=caf\xE9") << 0 << false << QByteArray() << 0 << "";
}

void TestWordStatus::utf8WordText() {
    QFETCH(QByteArray, utf8);
    QFETCH(int, encoding);
    QFETCH(bool, isUtf8);
    QFETCH(QByteArray, converted);
    QFETCH(int, unstorable);
    const auto result = WordTextFromUtf8(utf8, TkvTextCodec(encoding));
    QCOMPARE(result.has_value(), isUtf8);
    // Nothing else is compared when the input is refused.
    if (!result)
        return;
    QCOMPARE(result->Text, converted);
    QCOMPARE(int(result->UnstorableLines), unstorable);
    QFETCH(QString, ids);
    // The pattern receives the named IDs and the remaining count.
    QCOMPARE(SkippedIdsText(result->UnstorableIds, result->UnstorableLines, QStringLiteral("%1 and %2 more")),
             ids);
}

void TestWordStatus::nonAsciiUtf8_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("expected");
    // Only valid UTF-8 with at least one non-ASCII character counts; plain ASCII, another
    // encoding's bytes and a cut sequence do not.
    QTest::newRow("ASCII") << QByteArray("1=Open") << false;
    QTest::newRow("UTF-8") << QByteArray("1=P\xC5\x99idat") << true;
    QTest::newRow("Windows-1250") << QByteArray("1=P\xF8idat") << false;
    QTest::newRow("cut sequence") << QByteArray("1=P\xC5") << false;
}

void TestWordStatus::nonAsciiUtf8() {
    QFETCH(QByteArray, text);
    QFETCH(bool, expected);
    QCOMPARE(IsNonAsciiUtf8(text), expected);
}

QTEST_MAIN(TestWordStatus)
#include "tst_word_status.moc"
