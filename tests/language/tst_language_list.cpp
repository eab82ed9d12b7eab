/*
 * Exercises TkvLanguageList by writing language files into a temporary folder and checking the
 * entries the list builds from them. Each test writes files through namedLanguage, which sets the
 * English name, a national name derived from it, a fixed language ID and an optional icon. The
 * test then either adds the files one by one with AddFile or lets the constructor scan the folder.
 * init empties the shared folder before every test function, so no test sees another's files.
 * namesOf reads the entries back in index order, and that is the sorted order the expected lists
 * are written in.
 */
#include "kvLanguageList.h"
#include "kvTestFiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvtest;

namespace {

// Returns the bytes of a complete language file holding the single word {1, "x"}; an empty icon
// leaves the entry without one, as entryCarriesHeaderAndIcon checks for the plain file.
QByteArray namedLanguage(const QByteArray& englishName, const QByteArray& icon = {}) {
    TkvLanguage language = languageWith({{1, "x"}});
    language.EnglishName = englishName;
    language.NationalName = englishName + " (national)";
    language.LangID = 1033;
    TkvIcon flag;
    flag.LoadFromBytes(icon);
    QByteArray bytes;
    BuildLanguageFile(language, &flag, appendedWords({{1, "x"}}), bytes);
    return bytes;
}

// Collects the English names by index, so the result shows the order the list keeps its entries
// in.
QByteArrayList namesOf(const TkvLanguageList& list) {
    QByteArrayList names;
    for (qint32 i = 0; i < list.Count(); ++i) {
        TkvLanguageInfo info;
        list.GetItem(i, info);
        names.append(info.EnglishName);
    }
    return names;
}

} // namespace

class TestLanguageList : public QObject {
    Q_OBJECT

private slots:
    void init();
    void ordersByUpperCasedName_data();
    void ordersByUpperCasedName();
    void scanLeavesOutWhatIsNotALanguage();
    void entryCarriesHeaderAndIcon();
    void indexOfFile();
    void setCurrentIndex_data();
    void setCurrentIndex();
    void missingFolderGivesEmptyList();
    void upperCase1252();

private:
    // Joins a file name onto the temporary folder; callers pass plain names without separators.
    QString path(const QString& name) const { return QDir(dir.path()).filePath(name); }
    QTemporaryDir dir;
};

// Qt Test calls this before each test function. removeRecursively deletes the folder itself, so
// mkpath must recreate it before files are written into it again.
void TestLanguageList::init() {
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(dir.path());
}

void TestLanguageList::ordersByUpperCasedName_data() {
    QTest::addColumn<QByteArrayList>("added");
    QTest::addColumn<QByteArrayList>("listed");
    QTest::newRow("alphabetical") << QByteArrayList{"Russian", "English", "German"}
                                  << QByteArrayList{"English", "German", "Russian"};
    // Equal upper-cased names keep the one added later in front: "german" is added first but
    // listed after "GERMAN".
    QTest::newRow("case-insensitive, later first")
        << QByteArrayList{"german", "English", "GERMAN"} << QByteArrayList{"English", "GERMAN", "german"};
    // By raw bytes "Banana" would come first ('B' is 0x42, 'a' is 0x61); upper-cased, "APPLE"
    // sorts before "BANANA".
    QTest::newRow("upper-casing changes the order")
        << QByteArrayList{"Banana", "apple"} << QByteArrayList{"apple", "Banana"};
    QTest::newRow("empty name first") << QByteArrayList{"Zulu", ""} << QByteArrayList{"", "Zulu"};
    // The first bytes of both names fold to the same upper-case byte, so the second letters, 'A'
    // before 'Z', decide the order.
    QTest::newRow("accented letters fold") << QByteArrayList{"\xC9z", "\xE9"
                                                                      "a"}
                                           << QByteArrayList{"\xE9"
                                                             "a",
                                                             "\xC9z"};
    // \xE0 upper-cases to \xC0, as upperCase1252 checks, and 'B' is 0x42, so "b" comes first.
    QTest::newRow("upper-cased bytes decide") << QByteArrayList{"\xE0", "b"} << QByteArrayList{"b", "\xE0"};
}

void TestLanguageList::ordersByUpperCasedName() {
    QFETCH(QByteArrayList, added);
    QFETCH(QByteArrayList, listed);
    TkvLanguageList list;
    for (qsizetype i = 0; i < added.size(); ++i) {
        // Each file gets its own name, l0.kvlg, l1.kvlg and so on, so the order in the list comes
        // from the English names and not from the file names.
        const QString fileName = path(QStringLiteral("l%1.kvlg").arg(i));
        writeFile(fileName, namedLanguage(added[i]));
        QVERIFY(list.AddFile(fileName).Ok());
    }
    QCOMPARE(namesOf(list), listed);
}

void TestLanguageList::scanLeavesOutWhatIsNotALanguage() {
    writeFile(path("English.kvlg"), namedLanguage("English"));
    writeFile(path("Default.kvlg"), namedLanguage("Default"));
    // An empty file, a text file with the right extension, a real language file with another
    // extension and a folder named like a language file must all be passed over; only the two real
    // .kvlg files are listed.
    writeFile(path("empty.kvlg"), QByteArray());
    writeFile(path("text.kvlg"), "1=x\r\n");
    writeFile(path("German.txt"), namedLanguage("German"));
    QDir(dir.path()).mkdir("folder.kvlg");
    const TkvLanguageList list(dir.path() + QStringLiteral("/"));
    QCOMPARE(namesOf(list), (QByteArrayList{"Default", "English"}));
    TkvLanguageInfo info;
    // Index 1 is English because "Default" sorts first; its FileName is the scanned folder with
    // the file name appended.
    list.GetItem(1, info);
    QCOMPARE(info.FileName, dir.path() + QStringLiteral("/English.kvlg"));
}

void TestLanguageList::entryCarriesHeaderAndIcon() {
    writeFile(path("flag.kvlg"), namedLanguage("Flag", tinyIcon()));
    writeFile(path("plain.kvlg"), namedLanguage("Plain"));
    // The folder is passed without a trailing separator here, unlike in
    // scanLeavesOutWhatIsNotALanguage, and both files are still found.
    const TkvLanguageList list(dir.path());
    QCOMPARE(list.Count(), 2);
    TkvLanguageInfo flag;
    TkvLanguageInfo plain;
    // "Flag" sorts before "Plain", so index 0 is the file written with an icon.
    list.GetItem(0, flag);
    list.GetItem(1, plain);
    QVERIFY(flag.HasIcon);
    QCOMPARE(flag.Icon.Bytes(), tinyIcon());
    QCOMPARE(flag.NationalName, QByteArray("Flag (national)"));
    QCOMPARE(flag.LangID, 1033);
    QVERIFY(!plain.HasIcon);
    QVERIFY(plain.Icon.IsEmpty());

    // Indexes past the end and below zero leave the passed info unchanged, so the name set
    // beforehand survives both calls.
    TkvLanguageInfo untouched;
    untouched.EnglishName = "kept";
    list.GetItem(2, untouched);
    list.GetItem(-1, untouched);
    QCOMPARE(untouched.EnglishName, QByteArray("kept"));
}

void TestLanguageList::indexOfFile() {
    writeFile(path("Alpha.kvlg"), namedLanguage("Alpha"));
    writeFile(path("Beta.kvlg"), namedLanguage("Beta"));
    const TkvLanguageList list(dir.path());
    // Matching goes by file name alone, ignoring folder and case: BETA.KVLG in another folder
    // finds Beta at index 1.
    QCOMPARE(list.IndexOfFile(QStringLiteral("/elsewhere/BETA.KVLG")), 1);
    // A backslash path is split into folder and name only in the Windows path style, so this case
    // runs only there.
    if (NativePathStyle == TkvPathStyle::Windows)
        QCOMPARE(list.IndexOfFile(QStringLiteral(R"(C:\Languages\beta.kvlg)")), 1);
    // A name that is not in the list gives 0, the same as the index of Alpha.
    QCOMPARE(list.IndexOfFile(QStringLiteral("Gamma.kvlg")), 0);
}

void TestLanguageList::setCurrentIndex_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("current");
    QTest::newRow("inside") << 3 << 2 << 2;
    // The index is kept between 0 and Count() - 1: 8 becomes 2 and -3 becomes 0.
    QTest::newRow("past the end") << 3 << 8 << 2;
    QTest::newRow("negative") << 3 << -3 << 0;
    // The upper bound is checked first: with no entries the bound is -1, so 5 gives -1, while -3
    // is not above -1 and is raised to 0 instead.
    QTest::newRow("empty list, positive") << 0 << 5 << -1;
    QTest::newRow("empty list, negative") << 0 << -3 << 0;
    QTest::newRow("same as current") << 0 << 0 << 0;
}

void TestLanguageList::setCurrentIndex() {
    QFETCH(int, count);
    QFETCH(int, index);
    QFETCH(int, current);
    for (int i = 0; i < count; ++i)
        writeFile(path(QStringLiteral("l%1.kvlg").arg(i)), namedLanguage(QByteArray::number(i)));
    TkvLanguageList list(dir.path());
    QCOMPARE(list.Count(), count);
    list.SetCurrentIndex(index);
    QCOMPARE(list.CurrentIndex(), current);

    TkvLanguageInfo info;
    info.EnglishName = "untouched";
    // GetCurrent fills info only when there is a current entry; with an empty list the preset name
    // stays.
    list.GetCurrent(info);
    QCOMPARE(info.EnglishName, count ? QByteArray::number(current) : QByteArray("untouched"));
}

void TestLanguageList::missingFolderGivesEmptyList() {
    // A folder that does not exist gives an empty list rather than an error.
    QCOMPARE(TkvLanguageList(path("nothere/")).Count(), 0);
}

void TestLanguageList::upperCase1252() {
    // ASCII letters and bytes in the upper half of the code page are mapped together; \xF7, \xDF
    // and \xB5 come back unchanged, and \xFF maps to \x9F, a lower byte.
    QCOMPARE(UpperCase1252("abz\xE0\xFE\xF7\xFF\x9A\x9C\x9E\xDF\xB5"),
             QByteArray("ABZ\xC0\xDE\xF7\x9F\x8A\x8C\x8E\xDF\xB5"));
}

// Runs the tests without creating an application object; the .moc include supplies the meta-object
// code for the Q_OBJECT class declared in this file.
QTEST_APPLESS_MAIN(TestLanguageList)
#include "tst_language_list.moc"
