/*
 * Tests the plain-text form of a language: export writes one "ID=text" line per word in unsigned
 * ID order, each ended by CRLF, and import splits text into lines, parses each line's ID and
 * merges the words into the language, counting lines taken and skipped. Cases cover line splitting
 * on its own, single-line parsing, merging, round trips, file errors, the word-count guess made
 * before an import, and a streamed export of a .kvlg whose index entries all share one text.
 * Fixtures come from kvTestFiles.
 */
#include "kvLanguage.h"
#include "kvTestFiles.h"
#include "kvWordText.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kvtest;

namespace {

// Records a test failure if the import reports an error and returns the counts either way, so
// tests can read Taken and Skipped directly.
TkvTextImportResult importText(TkvLanguage& language, const QByteArray& text) {
    TkvTextImportResult imported;
    if (!ImportWordText(language, text, imported).Ok())
        QTest::qFail("the import failed", __FILE__, __LINE__);
    return imported;
}

} // namespace

class TestWordText : public QObject {
    Q_OBJECT

private slots:
    void exportWritesCrLfLines();
    void exportOfNoWordsIsEmpty();
    void splitLines_data();
    void splitLines();
    void importLine_data();
    void importLine();
    void importMergesAndCounts();
    void roundTrip();
    void lineBreakInsideAWord();
    void fileErrors();
    void importReservesNoMoreThanTheTextHolds();
    void exportOfOneTextSharedByManyWordsStreams();
};

void TestWordText::exportWritesCrLfLines() {
    // The words are given out of order; export sorts them by unsigned ID (7, 101, 2147483648,
    // 4294967295) and writes texts byte for byte, '=' and non-ASCII bytes included.
    const TkvLanguage language =
        languageWith({{4294967295u, "last"}, {101, "Add new word"}, {7, "a=b"}, {2147483648u, "\xE9t\xE9"}});
    QCOMPARE(WordTextFile(language),
             QByteArray("7=a=b\r\n101=Add new word\r\n2147483648=\xE9t\xE9\r\n4294967295=last\r\n"));
}

void TestWordText::exportOfNoWordsIsEmpty() {
    QTemporaryDir dir;
    const QString file = dir.filePath("empty.txt");
    // Even with no words the export creates the file, which then holds no bytes.
    QVERIFY(ExportWordTextFile(TkvLanguage(), file).Ok());
    QVERIFY(QFile::exists(file));
    QCOMPARE(QFileInfo(file).size(), 0);
}

void TestWordText::splitLines_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArrayList>("lines");
    // Lines end at CR, LF or CRLF; LF followed by CR counts as two ends and so yields an empty
    // line; an end after the last line adds no empty line; a NUL ends the whole text.
    QTest::newRow("empty") << QByteArray() << QByteArrayList{};
    QTest::newRow("crlf") << QByteArray("a\r\nb\r\n") << QByteArrayList{"a", "b"};
    QTest::newRow("lone cr and lf") << QByteArray("a\rb\nc") << QByteArrayList{"a", "b", "c"};
    QTest::newRow("lf cr is two ends") << QByteArray("a\n\rb") << QByteArrayList{"a", "", "b"};
    QTest::newRow("last line without end") << QByteArray("a\r\nb") << QByteArrayList{"a", "b"};
    QTest::newRow("empty lines") << QByteArray("\r\n\r\n") << QByteArrayList{"", ""};
    // The explicit length 10 keeps the NUL and what follows it in the array, so the row shows
    // splitting stops there and "c" and "d" are never returned.
    QTest::newRow("nul ends the text") << QByteArray("a\r\nb\0c\r\nd", 10) << QByteArrayList{"a", "b"};
    QTest::newRow("nul first") << QByteArray("\0a", 2) << QByteArrayList{};
    // Lines longer than the blocks in which line ends are looked for, with the end on either side of a
    // block's edge.
    const QByteArray sixteen("0123456789abcdef");
    const std::pair<const char*, const char*> lineEnds[] = {{"crlf", "\r\n"}, {"cr", "\r"}, {"lf", "\n"}};
    for (const auto& [name, lineEnd] : lineEnds) {
        // Lengths just below, at and above 16 and 32 put the line end on either side of a multiple
        // of 16, and for CRLF at 15 the CR is byte 15 and the LF byte 16.
        for (const int length : {15, 16, 17, 31, 32, 33}) {
            const QByteArray line = sixteen.repeated(3).left(length);
            QTest::addRow("%d bytes, end %s", length, name)
                << line + lineEnd + line + lineEnd + "x" << QByteArrayList{line, line, "x"};
        }
    }
    // A NUL written over byte 15, 16, 17 or 40 of the 48-byte line cuts the text there, so only
    // its first bytes form a line and "last" is never read.
    for (const int at : {15, 16, 17, 40}) {
        QByteArray text = sixteen.repeated(3) + "\r\nlast";
        text[at] = '\0';
        QTest::addRow("nul at %d of a long line", at) << text << QByteArrayList{text.left(at)};
    }
}

void TestWordText::splitLines() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArrayList, lines);
    QByteArrayList split;
    // SplitTextLines yields views into text; they are copied so the list can be compared.
    for (QByteArrayView line : SplitTextLines(text))
        split.append(line.toByteArray());
    QCOMPARE(split, lines);
}

void TestWordText::importLine_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<quint32>("id");
    QTest::addColumn<QByteArray>("text");
    // A line is taken when it starts, after a possible leading blank, with an ID directly followed
    // by '='; the text is everything after that first '=', blanks kept. IDs may be decimal, '$'
    // hex or -1, which wraps to 4294967295; leading zeros are fine, but a value past 32 bits, a
    // blank before '=', a missing ID or a letter in it makes the line skipped.
    QTest::newRow("plain") << QByteArray("101=Add new word") << true << 101u << QByteArray("Add new word");
    QTest::newRow("equals in text") << QByteArray("7=a=b") << true << 7u << QByteArray("a=b");
    QTest::newRow("hex name, equals in text") << QByteArray("$7=a=b") << true << 7u << QByteArray("a=b");
    QTest::newRow("empty text") << QByteArray("7=") << true << 7u << QByteArray();
    QTest::newRow("leading blank") << QByteArray(" 7=x") << true << 7u << QByteArray("x");
    QTest::newRow("minus one") << QByteArray("-1=x") << true << 4294967295u << QByteArray("x");
    QTest::newRow("hex") << QByteArray("$80000000=x") << true << 2147483648u << QByteArray("x");
    QTest::newRow("unsigned decimal") << QByteArray("2147483648=x") << true << 2147483648u << QByteArray("x");
    QTest::newRow("blanks kept in text") << QByteArray("7= x ") << true << 7u << QByteArray(" x ");
    QTest::newRow("no name") << QByteArray("=x") << false << 0u << QByteArray();
    QTest::newRow("no equals") << QByteArray("7") << false << 0u << QByteArray();
    QTest::newRow("blank before equals") << QByteArray("7 =x") << false << 0u << QByteArray();
    QTest::newRow("comment") << QByteArray("; words") << false << 0u << QByteArray();
    QTest::newRow("past 32 bits") << QByteArray("4294967296=x") << false << 0u << QByteArray();
    QTest::newRow("leading zeros") << QByteArray("00000000000000000007=x") << true << 7u << QByteArray("x");
    QTest::newRow("many digits") << QByteArray("99999999999999999999=x") << false << 0u << QByteArray();
    QTest::newRow("digits then letter") << QByteArray("12a=x") << false << 0u << QByteArray();
}

void TestWordText::importLine() {
    QFETCH(QByteArray, line);
    QFETCH(bool, taken);
    QFETCH(quint32, id);
    QFETCH(QByteArray, text);
    TkvLanguage language;
    // Each row is one line ended by CRLF, so exactly one of Taken and Skipped is 1.
    const TkvTextImportResult result = importText(language, line + "\r\n");
    QCOMPARE(result.Taken, taken ? 1u : 0u);
    QCOMPARE(result.Skipped, taken ? 0u : 1u);
    QCOMPARE(language.Count(), result.Taken);
    if (taken) {
        QCOMPARE(language.WordAt(0)->ID, id);
        QCOMPARE(language.WordAt(0)->Text, text);
    }
}

void TestWordText::importMergesAndCounts() {
    TkvLanguage language = languageWith({{1, "one"}, {5, "five"}, {9, "nine"}});
    // The empty line and "heading" count as skipped; 5 appears twice and keeps the later text;
    // words 1 and 9, absent from the text, stay as they were.
    const auto result = importText(language, "5=FIVE\r\n\r\nheading\r\n3=three\n5=five again\n");
    QCOMPARE(result.Taken, 3u);
    QCOMPARE(result.Skipped, 2u);
    QCOMPARE(WordTextFile(language), QByteArray("1=one\r\n3=three\r\n5=five again\r\n9=nine\r\n"));

    TkvLanguage repeated;
    importText(repeated, "1=a\r\n2=b\r\n2=c\r\n3=d\r\n"); // ascending but for one repeated ID
    QCOMPARE(WordTextFile(repeated), QByteArray("1=a\r\n2=c\r\n3=d\r\n"));

    // A line whose ID is the highest one already there replaces that word, never adds a second.
    TkvLanguage highest = languageWith({{1, "one"}, {9, "nine"}});
    importText(highest, "9=NINE\r\n");
    QCOMPARE(WordTextFile(highest), QByteArray("1=one\r\n9=NINE\r\n"));
    importText(highest, "9=again\r\n10=ten\r\n");
    QCOMPARE(WordTextFile(highest), QByteArray("1=one\r\n9=again\r\n10=ten\r\n"));
}

void TestWordText::roundTrip() {
    // ID 0 with empty text, '=' inside a text, the top-bit and maximum IDs and non-ASCII bytes all
    // come back unchanged from export and import.
    const TkvLanguage original = languageWith(
        {{0, ""}, {1, "x=y"}, {100, "\xD0\xF3\xF1"}, {2147483648u, "big"}, {4294967295u, "max"}});
    TkvLanguage copy;
    importText(copy, WordTextFile(original));
    QCOMPARE(WordTextFile(copy), WordTextFile(original));
}

void TestWordText::lineBreakInsideAWord() {
    // Export writes texts raw, so a line break inside a text splits it on import: "second" has no
    // '=' and is skipped, "3=b" becomes a word of its own, and the first texts stop at the break.
    const TkvLanguage original = languageWith({{1, "first\nsecond"}, {2, "a\r\n3=b"}});
    TkvLanguage copy;
    const auto result = importText(copy, WordTextFile(original));
    QCOMPARE(result.Skipped, 1u);
    QCOMPARE(WordTextFile(copy), QByteArray("1=first\r\n2=a\r\n3=b\r\n"));
}

void TestWordText::fileErrors() {
    QTemporaryDir dir;
    TkvLanguage language = languageWith({{1, "one"}});
    // imported starts at 7 and 7 so the test can see a failed import leave it untouched.
    TkvTextImportResult imported{7, 7};
    QCOMPARE(ImportWordTextFile(language, dir.filePath("missing.txt"), imported).Status,
             TkvFileStatus::Missing);
    QCOMPARE(imported.Taken, 7u);
    // A folder path is reported as Missing, like a file that does not exist.
    QCOMPARE(ImportWordTextFile(language, dir.path(), imported).Status, TkvFileStatus::Missing);

    writeFile(dir.filePath("empty.txt"), QByteArray());
    // An empty file imports fine, takes nothing and leaves the one word in place.
    QVERIFY(ImportWordTextFile(language, dir.filePath("empty.txt"), imported).Ok());
    QCOMPARE(imported.Taken, 0u);
    QCOMPARE(language.Count(), 1u);

    // A path under folders that do not exist is reported Unwritable.
    QCOMPARE(ExportWordTextFile(language, dir.filePath("no/such/folder.txt")).Status,
             TkvFileStatus::Unwritable);
}

void TestWordText::importReservesNoMoreThanTheTextHolds() {
    // A text whose first 64 KB are empty lines once made the import guess 30 words a byte of the rest.
    QByteArray text(64 * 1024, '\n');
    const QByteArray words =
        QByteArray("123456=").append(QByteArray(200, 'w')).append("\r\n").repeated(20000);
    text += words;
    // The shortest line that can be taken is a digit, '=' and a line end, three bytes, so size / 3
    // words is the most a text can hold; the + 1 covers a last line with no end.
    QVERIFY(ExpectedWordCount(text) <= size_t(text.size() / 3 + 1));
    QVERIFY(ExpectedWordCount(words) >= 20000); // an even text is judged well from its start
    TkvLanguage language;
    const TkvTextImportResult result = importText(language, text);
    QCOMPARE(result.Taken, 20000u);
    // Each of the 65536 newlines ends an empty line, all skipped; the 20000 word lines all carry
    // ID 123456, so they collapse into one word.
    QCOMPARE(result.Skipped, quint32(64 * 1024));
    QCOMPARE(language.Count(), 1u);
    QCOMPARE(language.WordAt(0)->Text, QByteArray(200, 'w'));
}

void TestWordText::exportOfOneTextSharedByManyWordsStreams() {
    // The format lets many index entries point at one text: a small file can stand for a huge text file,
    // which is written block by block, never built whole in memory.
    constexpr quint32 Words = 300;
    const QByteArray text(100000, 'x');
    // The 412-byte header holds the magic, format version 1, the word count, index offset 412 and
    // index size 12 per word; every entry gives an ID, offset 412 + 12 * 300 = 4012 and the text's
    // length, so all 300 point at the one 100000-byte text after the index.
    QByteArray file(412, '\0');
    file.replace(0, 4, "KLGF");
    setU32At(file, 4, 1);
    setU32At(file, 8, Words);
    setU32At(file, 12, 412);
    setU32At(file, 16, 12 * Words);
    for (quint32 i = 0; i < Words; ++i) {
        QByteArray entry(12, '\0');
        setU32At(entry, 0, i);
        setU32At(entry, 4, 412 + 12 * Words);
        setU32At(entry, 8, quint32(text.size()));
        file += entry;
    }
    file += text;
    QTemporaryDir dir;
    writeFile(dir.filePath("shared.kvlg"), file);
    TkvLanguage language;
    QVERIFY(language.LoadFromFile(dir.filePath("shared.kvlg")).Ok());
    // The loaded language keeps the whole file as a single store rather than a text per word.
    QCOMPARE(language.TextStorageSize(), qsizetype(file.size())); // one store, however many words

    qsizetype total = 0;
    qsizetype largestBlock = 0;
    // The sink only counts the total bytes and the largest block; returning true lets the writer
    // go on.
    TkvBlockWriter out([&](QByteArrayView block) {
        total += block.size();
        largestBlock = qMax(largestBlock, block.size());
        return true;
    });
    WriteWordText(language, out);
    QVERIFY(out.Finish());
    qsizetype expected = 0;
    // Each line is the decimal ID, '=', the 100000-byte text and CRLF, so the export comes to
    // about 30 MB while no block may exceed DefaultBlockSize.
    for (quint32 i = 0; i < Words; ++i)
        expected += QByteArray::number(i).size() + 1 + text.size() + 2;
    QCOMPARE(total, expected);
    QVERIFY(largestBlock <= TkvBlockWriter::DefaultBlockSize);
}

QTEST_APPLESS_MAIN(TestWordText)
#include "tst_word_text.moc"
