/*
 * Checks how TkvLanguage reads, checks and writes its binary language files: a 412-byte header, an
 * optional icon, an index of 12-byte entries (ID, text offset, text length) and then the texts.
 * Expected files come from languageFileBytes, and byte helpers such as u32At and setU32At check
 * the layout field by field and make damaged files by patching single fields. Refused files are
 * offered to LoadFromFile, LoadDefaultTable, CheckFile and TkvLanguageList::AddFile, and the tests
 * check that a refused load leaves the language's fields as they were. Loads and saves also take
 * the Default.kvlg table from the same folder, which the tests count with DefaultCount. init
 * empties the shared temporary folder before each test.
 */
#include "kvLanguage.h"
#include "kvLanguageList.h"
#include "kvTestFiles.h"
#include "kvWordText.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvtest;

namespace {

// Header offsets the tests look at.
constexpr qsizetype WordCountAt = 8;
constexpr qsizetype IndexOffsetAt = 12;
constexpr qsizetype IndexSizeAt = 16;
// The icon flag is a single byte, just before the icon's offset and size words.
constexpr qsizetype HasIconAt = 399;
constexpr qsizetype IconOffsetAt = 400;
constexpr qsizetype IconSizeAt = 404;

// A language whose every field differs from a new one, so that "unchanged" can be checked.
TkvLanguage markedLanguage() {
    TkvLanguage language = languageWith({{1, "one"}, {2, "two"}});
    language.EnglishName = "Marked";
    language.LangID = 77;
    language.FileName = "/marked.kvlg";
    return language;
}

// Checks each field markedLanguage sets, so a failed load can be shown to have changed nothing.
void verifyMarked(const TkvLanguage& language) {
    QCOMPARE(language.Count(), 2u);
    QCOMPARE(language.WordAt(1)->Text, QByteArray("two"));
    QCOMPARE(language.EnglishName, QByteArray("Marked"));
    QCOMPARE(language.LangID, 77);
    QCOMPARE(language.FileName, QStringLiteral("/marked.kvlg"));
}

} // namespace

// Every test works on files in one temporary folder, reached through path.
class TestLanguageFile : public QObject {
    Q_OBJECT

private slots:
    void init();
    void writesTheDocumentedLayout();
    void literalFileReadsAndWritesTheSame();
    void iconMovesIndexAndTexts();
    void emptyTextSharesTheNextOffset();
    void headerRoundTrip();
    void headerTextsAreCut();
    void longLengthByteIsCutWhenRead();
    void unsignedIdOrder();
    void noWordsWritesNothing();
    void zeroWordsLoadAsEmptyTable();
    void loadReplacesAllWords();
    void anyNonZeroHasIconMeansIcon();
    void refusedByAllReaders_data();
    void refusedByAllReaders();
    void everyTruncationIsRefused();
    void damagedRanges_data();
    void damagedRanges();
    void invalidIconEndsLoadWithoutDefaultTable();
    void unsortedIndexIsSortedFirstWins();
    void failedSaveChangesNothing();
    void saveReplacesExistingFileWhole();
    void fileWithoutIconClearsIcon();
    void missingFileChangesNothing_data();
    void missingFileChangesNothing();
    void defaultTableBesideANameWithAColon();
    void defaultTableFollowsFolder();
    void savingReloadsDefaultTable();
    void loadedTextsAreIndependent();
    void largeLanguageRoundTrip();

private:
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    // Created once for the test object; init clears it before each test function, so no file,
    // above all no Default.kvlg, carries over from one test to the next.
    QTemporaryDir dir;
};

void TestLanguageFile::init() {
    QVERIFY(dir.isValid());
    // removeRecursively deletes the folder itself, so it is made again under the same path.
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
}

void TestLanguageFile::writesTheDocumentedLayout() {
    TkvLanguage language = languageWith({{5, "abc"}});
    QVERIFY(language.SaveToFile(path("a.kvlg")).Ok());
    const QByteArray bytes = readFile(path("a.kvlg"));
    // 412 header bytes, one 12-byte index entry and 3 text bytes: 412 + 12 + 3 = 427.
    QCOMPARE(bytes.size(), 427);
    QCOMPARE(bytes.left(4), QByteArray("KLGF"));
    // Format version 1 follows the four magic bytes.
    QCOMPARE(u32At(bytes, 4), 1u);
    QCOMPARE(u32At(bytes, WordCountAt), 1u);
    // With no icon, the index starts right after the header.
    QCOMPARE(u32At(bytes, IndexOffsetAt), 412u);
    QCOMPARE(u32At(bytes, IndexSizeAt), 12u);
    QCOMPARE(bytes[HasIconAt], '\0');
    QCOMPARE(u32At(bytes, IconOffsetAt), 0u);
    QCOMPARE(u32At(bytes, IconSizeAt), 0u);
    QCOMPARE(u32At(bytes, 408), 0u);
    // The single index entry: ID 5, its text at 424 (412 + 12), and length 3.
    QCOMPARE(u32At(bytes, 412), 5u);
    QCOMPARE(u32At(bytes, 416), 424u);
    QCOMPARE(u32At(bytes, 420), 3u);
    QCOMPARE(bytes.mid(424), QByteArray("abc"));
    // A successful save makes the written path the language's file name.
    QCOMPARE(language.FileName, path("a.kvlg"));
}

void TestLanguageFile::literalFileReadsAndWritesTheSame() {
    // Built from the format's table, not by the writer under test (see languageFileBytes).
    FileHeader header;
    header.LanguageVersion = 3;
    header.LangID = 1031;
    header.EnglishName = "German";
    header.NationalName = "Deutsch";
    header.Encoding = 16;
    // Stored bytes: the first three GUID fields are little-endian, which is why the loaded value
    // reads 01020304-0506-0708 while the last eight bytes keep their order.
    header.Guid = QByteArray("\x04\x03\x02\x01\x06\x05\x08\x07\x09\x0A\x0B\x0C\x0D\x0E\x0F\x10", 16);
    header.Author = "Kestrilo";
    header.Comments = "site";
    // ID 4000000000 is above the signed 32-bit range, so the reader must treat IDs as unsigned.
    const QByteArray file = languageFileBytes({{5, "abc"}, {4000000000u, "xy"}}, {}, header);
    // Header, two 12-byte entries and five text bytes.
    QCOMPARE(file.size(), 412 + 24 + 5);
    QCOMPARE(u32At(file, 416), 436u); // word 5's text right after the index
    writeFile(path("literal.kvlg"), file);

    TkvLanguage language;
    QVERIFY(language.LoadFromFile(path("literal.kvlg")).Ok());
    QCOMPARE(language.Count(), 2u);
    QCOMPARE(language.WordAt(0)->ID, 5u);
    QCOMPARE(language.WordAt(0)->Text, QByteArray("abc"));
    QCOMPARE(language.WordAt(1)->ID, 4000000000u);
    QCOMPARE(language.WordAt(1)->Text, QByteArray("xy"));
    QCOMPARE(language.LanguageVersion, 3);
    QCOMPARE(language.LangID, 1031);
    QCOMPARE(language.EnglishName, QByteArray("German"));
    QCOMPARE(language.NationalName, QByteArray("Deutsch"));
    QCOMPARE(language.Encoding, 16);
    QCOMPARE(language.AppGUID, QUuid("{01020304-0506-0708-090A-0B0C0D0E0F10}"));
    QCOMPARE(language.Author, QByteArray("Kestrilo"));
    QCOMPARE(language.Comments, QByteArray("site"));
    QVERIFY(!language.HasIcon);
    // Saving the loaded language must reproduce the literal file byte for byte.
    QVERIFY(language.SaveToFile(path("written.kvlg")).Ok());
    QCOMPARE(readFile(path("written.kvlg")), file);
}

void TestLanguageFile::iconMovesIndexAndTexts() {
    const QByteArray icon = tinyIcon(10);
    const QByteArray bytes = languageFileBytes({{5, "abc"}, {6, "de"}}, icon);
    const auto n = quint32(icon.size());
    // The icon sits between the header and the index, pushing the index and the texts back by its
    // size.
    QCOMPARE(bytes.size(), 412 + icon.size() + 24 + 5);
    QCOMPARE(bytes[HasIconAt], '\1');
    QCOMPARE(u32At(bytes, IconOffsetAt), 412u);
    QCOMPARE(u32At(bytes, IconSizeAt), n);
    QCOMPARE(bytes.mid(412, icon.size()), icon);
    QCOMPARE(u32At(bytes, IndexOffsetAt), 412 + n);
    // The first entry's text offset: the start of the index plus the 24-byte index.
    QCOMPARE(u32At(bytes, 412 + n + 4), 412 + n + 24);
    // The second entry's text offset, three bytes further, after abc.
    QCOMPARE(u32At(bytes, 412 + n + 16), 412 + n + 27);

    writeFile(path("i.kvlg"), bytes);
    TkvLanguage language;
    QVERIFY(language.LoadFromFile(path("i.kvlg")).Ok());
    QVERIFY(language.HasIcon);
    QCOMPARE(language.Icon.Bytes(), icon);
    QVERIFY(language.SaveToFile(path("copy.kvlg")).Ok());
    QCOMPARE(readFile(path("copy.kvlg")), bytes);
}

void TestLanguageFile::emptyTextSharesTheNextOffset() {
    const QByteArray bytes = languageFileBytes({{1, ""}, {2, "xy"}, {3, ""}});
    // Three entries make a 36-byte index, so the texts start at 448.
    const quint32 pool = 412 + 36;
    // An empty text still gets an offset, the one where the next text starts, with length 0; the
    // trailing empty text points just past the last byte, at the end of the file.
    QCOMPARE(u32At(bytes, 412 + 4), pool);
    QCOMPARE(u32At(bytes, 412 + 8), 0u);
    QCOMPARE(u32At(bytes, 412 + 16), pool);
    QCOMPARE(u32At(bytes, 412 + 28), pool + 2);
    QCOMPARE(u32At(bytes, 412 + 32), 0u);
    QCOMPARE(quint32(bytes.size()), pool + 2);
}

void TestLanguageFile::headerRoundTrip() {
    TkvLanguage language = languageWith({{1, "x"}});
    // A negative version must survive the round trip, so the field is signed.
    language.LanguageVersion = -1;
    language.LangID = 1049;
    language.EnglishName = "Russian";
    language.NationalName = "\xD0\xF3\xF1\xF1\xEA\xE8\xE9";
    // An encoding number outside the list is kept as written.
    language.Encoding = 25;
    language.AppGUID = QUuid("{01020304-0506-0708-090A-0B0C0D0E0F10}");
    language.Author = "A. Author";
    language.Comments = "https://example.org/";
    QVERIFY(language.SaveToFile(path("h.kvlg")).Ok());

    const QByteArray bytes = readFile(path("h.kvlg"));
    // The GUID starts at 96, with its first three fields in little-endian order.
    QCOMPARE(bytes.mid(96, 16), QByteArray::fromHex("0403020106050807090A0B0C0D0E0F10"));
    // Names are stored from offset 28 as a length byte followed by the characters, here 7 and
    // Russian.
    QCOMPARE(bytes.mid(28, 8), QByteArray("\x07Russian"));
    QCOMPARE(bytes.mid(90, 2), QByteArray(2, '\0'));

    TkvLanguage loaded;
    QVERIFY(loaded.LoadFromFile(path("h.kvlg")).Ok());
    QCOMPARE(loaded.LanguageVersion, -1);
    QCOMPARE(loaded.LangID, 1049);
    QCOMPARE(loaded.EnglishName, language.EnglishName);
    QCOMPARE(loaded.NationalName, language.NationalName);
    QCOMPARE(loaded.Encoding, 25);
    QCOMPARE(loaded.AppGUID, language.AppGUID);
    QCOMPARE(loaded.Author, language.Author);
    QCOMPARE(loaded.Comments, language.Comments);
    QVERIFY(!loaded.HasIcon);
}

void TestLanguageFile::headerTextsAreCut() {
    TkvLanguage language = languageWith({{1, "x"}});
    // Every length is at or above its field's limit.
    language.EnglishName = QByteArray(40, 'e');
    language.NationalName = QByteArray(30, 'n');
    language.Author = QByteArray(31, 'a');
    language.Comments = QByteArray(300, 'c');
    QVERIFY(language.SaveToFile(path("cut.kvlg")).Ok());
    TkvLanguage loaded;
    QVERIFY(loaded.LoadFromFile(path("cut.kvlg")).Ok());
    // Texts over a limit are cut, not refused: 30 characters for the names and the author, 255 for
    // the comment.
    QCOMPARE(loaded.EnglishName, QByteArray(30, 'e'));
    QCOMPARE(loaded.NationalName, QByteArray(30, 'n'));
    QCOMPARE(loaded.Author, QByteArray(30, 'a'));
    QCOMPARE(loaded.Comments, QByteArray(255, 'c'));
}

void TestLanguageFile::longLengthByteIsCutWhenRead() {
    QByteArray bytes = languageFileBytes({{1, "x"}});
    // The name field's length byte at 28 now claims 31, one more than the 30 characters stored at
    // 29 to 58.
    bytes[28] = char(31);
    bytes.replace(29, 30, QByteArray(30, 'E'));
    bytes[59] = 'N'; // the 31st character falls on the next field's length byte
    writeFile(path("long.kvlg"), bytes);
    TkvLanguage loaded;
    QVERIFY(loaded.LoadFromFile(path("long.kvlg")).Ok());
    // The reader caps the length at 30 instead of reading into the next field or refusing the
    // file.
    QCOMPARE(loaded.EnglishName, QByteArray(30, 'E'));
}

void TestLanguageFile::unsignedIdOrder() {
    // 4294967280 is 2^32 - 16, which read as signed would be -16 and would sort first.
    TkvLanguage language = languageWith({{4294967280u, "high"}, {7, "low"}});
    QVERIFY(language.SaveToFile(path("u.kvlg")).Ok());
    const QByteArray bytes = readFile(path("u.kvlg"));
    // Sorted as unsigned: ID 7 is in the first entry and the high ID in the second, at 412 + 12.
    QCOMPARE(u32At(bytes, 412), 7u);
    QCOMPARE(u32At(bytes, 424), 4294967280u);
}

void TestLanguageFile::noWordsWritesNothing() {
    TkvLanguage language = languageWith({{1, "x"}});
    QVERIFY(language.SaveToFile(path("first.kvlg")).Ok());
    language.Clear();
    const auto result = language.SaveToFile(path("none.kvlg"));
    // An empty language is refused with NoWords before any file is created.
    QCOMPARE(result.Status, TkvFileStatus::NoWords);
    QVERIFY(!QFile::exists(path("none.kvlg")));
    // The name from the earlier save remains.
    QCOMPARE(language.FileName, path("first.kvlg"));
}

void TestLanguageFile::zeroWordsLoadAsEmptyTable() {
    QByteArray bytes = languageFileBytes({{1, "x"}});
    // Only the count is patched; the index and text bytes stay in the file but are not read as
    // words.
    setU32At(bytes, WordCountAt, 0);
    writeFile(path("zero.kvlg"), bytes);
    TkvLanguage language = markedLanguage();
    // A word count of zero makes a valid file: the words are cleared and the header fields come
    // from the file, so the marked name is gone.
    QVERIFY(language.LoadFromFile(path("zero.kvlg")).Ok());
    QCOMPARE(language.Count(), 0u);
    QCOMPARE(language.EnglishName, QByteArray());
}

void TestLanguageFile::loadReplacesAllWords() {
    writeFile(path("two.kvlg"), languageFileBytes({{10, "ten"}, {20, "twenty"}}));
    // IDs 1, 15 and 30 exist only in memory; after the load none of them remain, and ID 10 has the
    // file's text.
    TkvLanguage language = languageWith({{1, "a"}, {10, "b"}, {15, "c"}, {30, "d"}});
    QVERIFY(language.LoadFromFile(path("two.kvlg")).Ok());
    QCOMPARE(language.Count(), 2u);
    QCOMPARE(language.WordAt(0)->Text, QByteArray("ten"));
    QCOMPARE(language.WordAt(1)->ID, 20u);
}

void TestLanguageFile::anyNonZeroHasIconMeansIcon() {
    QByteArray bytes = languageFileBytes({{1, "x"}}, tinyIcon());
    // The flag is read as a boolean, so 2 counts the same as 1.
    bytes[HasIconAt] = char(2);
    writeFile(path("two.kvlg"), bytes);
    TkvLanguage language;
    QVERIFY(language.LoadFromFile(path("two.kvlg")).Ok());
    QVERIFY(language.HasIcon);
    QCOMPARE(language.Icon.Bytes(), tinyIcon());
}

void TestLanguageFile::refusedByAllReaders_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<TkvFileStatus>("status");
    // Each row damages a copy of this valid one-word file.
    const QByteArray valid = languageFileBytes({{1, "x"}});
    QByteArray version2 = valid;
    setU32At(version2, 4, 2);
    QByteArray wrongMagic = valid;
    // Changing only the last magic byte leaves everything else in the file valid.
    wrongMagic[3] = 'X';
    QTest::newRow("version 2") << version2 << TkvFileStatus::UnsupportedVersion;
    QTest::newRow("wrong magic") << wrongMagic << TkvFileStatus::NotLanguageFile;
    QTest::newRow("empty file") << QByteArray() << TkvFileStatus::Empty;
    // Shorter than the magic but not empty, so it is reported as not a language file and not as
    // Empty.
    QTest::newRow("three bytes") << QByteArray("KLG") << TkvFileStatus::NotLanguageFile;
    QTest::newRow("text file") << QByteArray("101=Add new word\r\n") << TkvFileStatus::NotLanguageFile;
}

void TestLanguageFile::refusedByAllReaders() {
    QFETCH(QByteArray, bytes);
    QFETCH(TkvFileStatus, status);
    // A valid default table beside the bad file shows which readers still take it.
    writeFile(path("Default.kvlg"), languageFileBytes({{9, "nine"}}));
    writeFile(path("bad.kvlg"), bytes);

    TkvLanguage language = markedLanguage();
    const auto result = language.LoadFromFile(path("bad.kvlg"));
    QCOMPARE(result.Status, status);
    // Each refusal carries a reason text.
    QVERIFY(!result.Reason.isEmpty());
    verifyMarked(language);
    QCOMPARE(language.DefaultCount(), 1u); // the folder's default table is still taken

    // Loading the bad file as the default table fails with the same status and keeps the table
    // already taken.
    QCOMPARE(language.LoadDefaultTable(path("bad.kvlg")).Status, status);
    QCOMPARE(language.DefaultCount(), 1u);
    quint32 words = 0;
    QCOMPARE(TkvLanguage::CheckFile(path("bad.kvlg"), words).Status, status); // without reading texts

    TkvLanguageList list;
    // The list refuses the file with the same status and adds nothing.
    QCOMPARE(list.AddFile(path("bad.kvlg")).Status, status);
    QCOMPARE(list.Count(), 0);
}

void TestLanguageFile::everyTruncationIsRefused() {
    // With an icon, an empty text and texts on both sides of it, the cuts fall in every part of
    // the file.
    const QByteArray bytes = languageFileBytes({{1, "one"}, {2, ""}, {3, "three"}}, tinyIcon());
    TkvLanguage language = markedLanguage();
    // Every prefix from one byte up to one byte short of the whole file.
    for (qsizetype length = 1; length < bytes.size(); ++length) {
        writeFile(path("cut.kvlg"), bytes.left(length));
        const auto result = language.LoadFromFile(path("cut.kvlg"));
        QVERIFY2(!result.Ok(), qPrintable(QString::number(length)));
        // No Default.kvlg exists here, so nothing can fill the default table.
        QCOMPARE(language.LoadDefaultTable(path("cut.kvlg")).Ok(), false);
        quint32 words = 0;
        // CheckFile must report the same status as a full load for every length.
        QCOMPARE(TkvLanguage::CheckFile(path("cut.kvlg"), words).Status, result.Status);
    }
    verifyMarked(language);
    QCOMPARE(language.DefaultCount(), 0u);
}

void TestLanguageFile::damagedRanges_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("listRefuses");
    const QByteArray valid = languageFileBytes({{1, "one"}, {2, "two"}}, tinyIcon());
    // The offset of the index, so the last rows can patch the entries themselves.
    const qsizetype index = qsizetype(u32At(valid, IndexOffsetAt));
    // Returns a copy of the valid file with one 32-bit field set to value.
    const auto patched = [&valid](qsizetype at, quint32 value) {
        QByteArray bytes = valid;
        setU32At(bytes, at, value);
        return bytes;
    };
    QTest::newRow("index offset past end") << patched(IndexOffsetAt, quint32(valid.size())) << true;
    // Offset plus index size exceeds 32 bits: 0xFFFFFFF0 + 24 wraps to 8, so the range check must
    // not wrap.
    QTest::newRow("index offset huge") << patched(IndexOffsetAt, 0xFFFFFFF0u) << true;
    // 0xFFFFFFFF entries of 12 bytes each would need about 48 GiB, far beyond the file.
    QTest::newRow("huge word count") << patched(WordCountAt, 0xFFFFFFFFu) << true;
    // One entry more than the file holds.
    QTest::newRow("word count one too many") << patched(WordCountAt, 3) << true;
    QTest::newRow("icon offset past end") << patched(IconOffsetAt, 0xFFFFFFFFu) << true;
    QTest::newRow("icon size past end") << patched(IconSizeAt, quint32(valid.size())) << true;
    // The first entry's text offset: 0xFFFFFFFE plus its length of 3 wraps to 1 in 32 bits.
    QTest::newRow("text offset past end") << patched(index + 4, 0xFFFFFFFEu) << false;
    // The second entry's length, 12 bytes into the index plus 8 into the entry.
    QTest::newRow("text length past end") << patched(index + 12 + 8, 0x7FFFFFFFu) << false;
}

void TestLanguageFile::damagedRanges() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, listRefuses);
    writeFile(path("Default.kvlg"), languageFileBytes({{9, "nine"}}));
    writeFile(path("bad.kvlg"), bytes);
    TkvLanguage language = markedLanguage();
    const auto result = language.LoadFromFile(path("bad.kvlg"));
    // Every row is reported as Damaged, whichever field was broken.
    QCOMPARE(result.Status, TkvFileStatus::Damaged);
    verifyMarked(language);
    // As with the other refusals, the folder's default table is still taken.
    QCOMPARE(language.DefaultCount(), 1u);
    QCOMPARE(language.LoadDefaultTable(path("bad.kvlg")).Status, TkvFileStatus::Damaged);
    quint32 words = 0;
    QCOMPARE(TkvLanguage::CheckFile(path("bad.kvlg"), words).Status, TkvFileStatus::Damaged);

    TkvLanguageList list;
    // The list refuses damage to the header or the index ranges but accepts a file whose only
    // damage is a text range.
    QCOMPARE(list.AddFile(path("bad.kvlg")).Ok(), !listRefuses);
}

void TestLanguageFile::invalidIconEndsLoadWithoutDefaultTable() {
    QByteArray bytes = languageFileBytes({{1, "x"}}, tinyIcon());
    // Offset 412 + 2 lies inside the icon, which follows the header.
    bytes[412 + 2] = 2; // icon type 2 is a cursor
    writeFile(path("Default.kvlg"), languageFileBytes({{9, "nine"}}));
    writeFile(path("bad.kvlg"), bytes);
    TkvLanguage language = markedLanguage();
    QCOMPARE(language.LoadFromFile(path("bad.kvlg")).Status, TkvFileStatus::InvalidIcon);
    quint32 words = 0;
    QCOMPARE(TkvLanguage::CheckFile(path("bad.kvlg"), words).Status, TkvFileStatus::InvalidIcon);
    verifyMarked(language);
    // Unlike the other refusals, an invalid icon leaves the default table empty even though
    // Default.kvlg lies beside the file.
    QCOMPARE(language.DefaultCount(), 0u);
    TkvLanguageList list;
    QVERIFY(!list.AddFile(path("bad.kvlg")).Ok());
}

void TestLanguageFile::unsortedIndexIsSortedFirstWins() {
    writeFile(path("u.kvlg"),
              languageFileBytes({{30, "c"}, {10, "a"}, {20, "b"}, {10, "again"}, {4294967295u, "z"}}));
    TkvLanguage language;
    QVERIFY(language.LoadFromFile(path("u.kvlg")).Ok());
    // Five entries load as four because the second ID 10 is dropped.
    QCOMPARE(language.Count(), 4u);
    quint32 words = 0;
    QVERIFY(TkvLanguage::CheckFile(path("u.kvlg"), words).Ok());
    QCOMPARE(words, 4u); // a repeated ID counts once, as the load keeps it
    const QList<quint32> expected{10, 20, 30, 4294967295u};
    for (quint32 i = 0; i < language.Count(); ++i)
        QCOMPARE(language.WordAt(i)->ID, expected[qsizetype(i)]);
    // The first entry for ID 10 wins, so its text is a and not again.
    QCOMPARE(language.WordAt(0)->Text, QByteArray("a"));
    quint32 index = 0;
    QVERIFY(language.Find(20, index));
    QCOMPARE(index, 1u);
    // SetWord returns the new word's position: 25 falls between 20 and 30, at 2.
    QCOMPARE(language.SetWord(25, "new"), 2u);
}

void TestLanguageFile::failedSaveChangesNothing() {
    writeFile(path("Default.kvlg"), languageFileBytes({{9, "nine"}}));
    QDir(dir.path()).mkdir("sub");
    // Sub has its own three-word default table, so taking it by mistake would show in
    // DefaultCount.
    writeFile(path("sub/Default.kvlg"), languageFileBytes({{1, "1"}, {2, "2"}, {3, "3"}}));
    // A folder named like a language file, used as a save target.
    QDir(dir.path()).mkdir("sub/blocked.kvlg");

    TkvLanguage language = languageWith({{1, "x"}});
    QVERIFY(language.SaveToFile(path("a.kvlg")).Ok());
    // The save took the one-word table from the Default.kvlg beside a.kvlg.
    QCOMPARE(language.DefaultCount(), 1u);

    const QList<std::pair<QString, TkvFileStatus>> targets{
        {path("sub/blocked.kvlg"), TkvFileStatus::NotRegularFile}, // a folder is never replaced
        {path("missing/folder/b.kvlg"), TkvFileStatus::Unwritable}};
    // Each failed save keeps the earlier file name and does not take sub's three-word table.
    for (const auto& [target, status] : targets) {
        const auto result = language.SaveToFile(target);
        QCOMPARE(result.Status, status);
        QVERIFY(!result.Reason.isEmpty());
        QCOMPARE(language.FileName, path("a.kvlg"));
        QCOMPARE(language.DefaultCount(), 1u);
    }
    QVERIFY(QFileInfo(path("sub/blocked.kvlg")).isDir());
#if defined(Q_OS_UNIX)
    // Nor is a FIFO replaced by a file, or waited on.
    QCOMPARE(QProcess::execute("mkfifo", {path("sub/pipe.kvlg")}), 0);
    // Refused as not a regular file, and the pipe is left as it was instead of being turned into a
    // file.
    QCOMPARE(language.SaveToFile(path("sub/pipe.kvlg")).Status, TkvFileStatus::NotRegularFile);
    QVERIFY(!QFileInfo(path("sub/pipe.kvlg")).isFile());
#endif
    QCOMPARE(QDir(path("sub")).entryList(QDir::Files),
             QStringList{"Default.kvlg"}); // no temporary left behind
}

void TestLanguageFile::saveReplacesExistingFileWhole() {
    TkvLanguage big = languageWith({{1, QByteArray(1000, 'x')}, {2, "two"}});
    QVERIFY(big.SaveToFile(path("s.kvlg")).Ok());
    TkvLanguage small = languageWith({{3, "y"}});
    QVERIFY(small.SaveToFile(path("s.kvlg")).Ok());
    // The smaller save leaves no tail of the larger file; the result equals a freshly built one.
    QCOMPARE(readFile(path("s.kvlg")), languageFileBytes({{3, "y"}}));
}

void TestLanguageFile::fileWithoutIconClearsIcon() {
    writeFile(path("flag.kvlg"), languageFileBytes({{1, "x"}}, tinyIcon()));
    writeFile(path("plain.kvlg"), languageFileBytes({{2, "y"}}));
    TkvLanguage language;
    QVERIFY(language.LoadFromFile(path("flag.kvlg")).Ok());
    QVERIFY(language.HasIcon);
    QVERIFY(language.LoadFromFile(path("plain.kvlg")).Ok());
    // A file without an icon clears both the flag and the icon bytes left by the previous load.
    QVERIFY(!language.HasIcon);
    QVERIFY(language.Icon.IsEmpty());
    QVERIFY(language.SaveToFile(path("again.kvlg")).Ok());
    // The flag is written as zero again.
    QCOMPARE(readFile(path("again.kvlg"))[HasIconAt], '\0');
}

void TestLanguageFile::missingFileChangesNothing_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("missing") << "nothere.kvlg";
    // A folder with a language file's name counts as missing.
    QTest::newRow("a folder") << "folder.kvlg";
}

void TestLanguageFile::missingFileChangesNothing() {
    QFETCH(QString, name);
    QDir(dir.path()).mkdir("folder.kvlg");
    writeFile(path("Default.kvlg"), languageFileBytes({{9, "nine"}}));
    TkvLanguage language = markedLanguage();
    // Both names give Missing and leave every field as it was.
    QCOMPARE(language.LoadFromFile(path(name)).Status, TkvFileStatus::Missing);
    verifyMarked(language);
    QCOMPARE(language.DefaultCount(), 0u); // the folder's default table is not taken either
    QCOMPARE(language.LoadDefaultTable(path(name)).Status, TkvFileStatus::Missing);
}

void TestLanguageFile::defaultTableBesideANameWithAColon() {
    // Only '/' separates folders here; a colon or backslash is part of the file's name.
    if (NativePathStyle != TkvPathStyle::Unix)
        QSKIP("file names with ':' exist only where '/' alone separates folders");
    writeFile(path("Default.kvlg"), languageFileBytes({{1, "d1"}}));
    writeFile(path("de:v2.kvlg"), languageFileBytes({{1, "x"}}));
    TkvLanguage language;
    QVERIFY(language.LoadFromFile(path("de:v2.kvlg")).Ok());
    QCOMPARE(language.DefaultCount(), 1u);
    // DefaultFileBeside splits only at the last slash, so Default.kvlg is looked for in the same
    // folder.
    QCOMPARE(TkvLanguage::DefaultFileBeside(path("de:v2.kvlg")), path("Default.kvlg"));
}

void TestLanguageFile::defaultTableFollowsFolder() {
    QDir(dir.path()).mkdir("plain");
    writeFile(path("Default.kvlg"), languageFileBytes({{1, "d1"}, {2, "d2"}}));
    writeFile(path("fr.kvlg"), languageFileBytes({{1, "f1"}}));
    writeFile(path("plain/x.kvlg"), languageFileBytes({{5, "x"}}));

    TkvLanguage language;
    QVERIFY(language.LoadFromFile(path("fr.kvlg")).Ok());
    // Loading fr.kvlg took the two-word table beside it.
    QCOMPARE(language.DefaultCount(), 2u);
    QCOMPARE(language.DefaultWordAt(1)->Text, QByteArray("d2"));
    QVERIFY(language.LoadFromFile(path("plain/x.kvlg")).Ok());
    QCOMPARE(language.DefaultCount(), 2u); // a folder without a default language keeps the previous table

    QVERIFY(language.LoadFromFile(path("Default.kvlg")).Ok());
    // Loading the default file itself makes the words and the default table the same.
    QCOMPARE(language.Count(), language.DefaultCount());
    QCOMPARE(language.WordAt(0)->ID, language.DefaultWordAt(0)->ID);
    QCOMPARE(language.WordAt(0)->Text, language.DefaultWordAt(0)->Text);
}

void TestLanguageFile::savingReloadsDefaultTable() {
    TkvLanguage language = languageWith({{1, "first"}});
    // Saving to the default file's own path reloads the table from what was written.
    QVERIFY(language.SaveToFile(path("Default.kvlg")).Ok());
    QCOMPARE(language.DefaultCount(), 1u);
    language.SetWord(1, "changed");
    QVERIFY(language.SaveToFile(path("Default.kvlg")).Ok());
    // The table reflects the second save, not the first.
    QCOMPARE(language.DefaultWordAt(0)->Text, QByteArray("changed"));

    TkvLanguage other = languageWith({{7, "seven"}});
    QVERIFY(other.SaveToFile(path("other.kvlg")).Ok());
    // A save elsewhere in the same folder takes that Default.kvlg, which now has one word.
    QCOMPARE(other.DefaultCount(), 1u);
}

void TestLanguageFile::loadedTextsAreIndependent() {
    writeFile(path("l.kvlg"), languageFileBytes({{1, "ab"}, {2, "cd"}, {3, "ef"}}));
    // Filled by GetWord and read after the language is destroyed.
    TkvLaguageWord kept;
    {
        TkvLanguage language;
        QVERIFY(language.LoadFromFile(path("l.kvlg")).Ok());
        // GetWord takes a position: position 1 is ID 2, whose text is cd.
        language.GetWord(1, kept);
        // Edits beside each other: the neighbours' bytes stay as they were.
        language.SetWord(1, "abXYZ");
        language.SetWord(3, "Ef");
        QCOMPARE(language.WordAt(0)->Text, QByteArray("abXYZ"));
        QCOMPARE(language.WordAt(1)->Text, QByteArray("cd"));
        QCOMPARE(language.WordAt(2)->Text, QByteArray("Ef"));
        // After both deletions only ID 2, with text cd, is left.
        language.DeleteWord(0);
        language.DeleteWord(1);
        // The new text is built from the word's own current text, copied with toByteArray before
        // that text is replaced.
        language.SetWord(2, language.WordAt(0)->Text.toByteArray() + "!");
        QCOMPARE(language.WordAt(0)->Text, QByteArray("cd!"));
    }
    QCOMPARE(kept.Text, QByteArray("cd"));                   // a copy outlives the language it came from
    QCOMPARE(std::strlen(kept.Text.constData()), size_t(2)); // and ends like any other array
}

void TestLanguageFile::largeLanguageRoundTrip() {
    // Large enough for the buffers of every step to span several large pages.
    TkvLanguage language;
    // IDs 0, 3, 6 and so on, each with the text of i * 7919 repeated one to five times; the
    // largest product, 199999 * 7919 = 1583792081, fits in 32 bits.
    for (quint32 i = 0; i < 200000; ++i)
        language.SetWord(i * 3, QByteArray::number(i * 7919u).repeated(1 + i % 5));
    QVERIFY(language.SaveToFile(path("large.kvlg")).Ok());

    TkvLanguage loaded;
    QVERIFY(loaded.LoadFromFile(path("large.kvlg")).Ok());
    // The text export serves as the comparison: the loaded words must export identically.
    const QByteArray text = WordTextFile(language);
    QCOMPARE(WordTextFile(loaded), text);

    TkvLanguage imported;
    TkvTextImportResult result;
    // Importing that export must take all 200000 words.
    QVERIFY(ImportWordText(imported, text, result).Ok());
    QCOMPARE(result.Taken, 200000u);
    QCOMPARE(WordTextFile(imported), text);
    QCOMPARE(imported.SaveToFile(path("imported.kvlg")).Ok(), true);
    // Saving the imported language must give the same bytes as the first save.
    QCOMPARE(readFile(path("imported.kvlg")), readFile(path("large.kvlg")));
}

QTEST_APPLESS_MAIN(TestLanguageFile)
#include "tst_language_file.moc"
