#include "kvLanguage.h"
#include "kvTestFiles.h"

#include <QtTest>

using namespace kvtest;

namespace {

QList<quint32> idsOf(const TkvLanguage& language) {
    QList<quint32> ids;
    for (quint32 i = 0; i < language.Count(); ++i)
        ids.append(language.WordAt(i)->ID);
    return ids;
}

} // namespace

class TestWordTable : public QObject {
    Q_OBJECT

private slots:
    void setWordKeepsOrder_data();
    void setWordKeepsOrder();
    void setWordReplacesText();
    void nearestIndexIsUnsigned();
    void findNeedsTheExactId();
    void setWordsMerges_data();
    void setWordsMerges();
    void deleteWord();
    void slicesShareTheirBuffer();
    void outOfRangeIndexesAreIgnored();
    void translate_data();
    void translate();
    void defaultTranslate();
    void clearKeepsHeaderAndDefaultTable();
};

void TestWordTable::setWordKeepsOrder_data() {
    QTest::addColumn<QList<quint32>>("before");
    QTest::addColumn<quint32>("id");
    QTest::addColumn<quint32>("index");
    QTest::addColumn<QList<quint32>>("after");
    QTest::newRow("empty table") << QList<quint32>{} << 5u << 0u << QList<quint32>{5};
    QTest::newRow("above all") << QList<quint32>{1, 2} << 9u << 2u << QList<quint32>{1, 2, 9};
    QTest::newRow("below all") << QList<quint32>{4, 6} << 1u << 0u << QList<quint32>{1, 4, 6};
    QTest::newRow("between") << QList<quint32>{4, 6} << 5u << 1u << QList<quint32>{4, 5, 6};
    QTest::newRow("high bit sorts last")
        << QList<quint32>{7} << 2147483648u << 1u << QList<quint32>{7, 2147483648u};
}

void TestWordTable::setWordKeepsOrder() {
    QFETCH(QList<quint32>, before);
    QFETCH(quint32, id);
    QFETCH(quint32, index);
    QFETCH(QList<quint32>, after);
    TkvLanguage language;
    for (quint32 existing : before)
        language.SetWord(existing, QByteArray::number(existing));
    QCOMPARE(language.SetWord(id, "new"), index);
    QCOMPARE(idsOf(language), after);
    QCOMPARE(language.WordAt(index)->Text, QByteArray("new"));
}

void TestWordTable::setWordReplacesText() {
    TkvLanguage language = languageWith({{1, "a"}, {2, "b"}, {3, "c"}});
    QCOMPARE(language.SetWord(2, "B"), 1u);
    QCOMPARE(language.Count(), 3u);
    QCOMPARE(language.WordAt(1)->Text, QByteArray("B"));
    QCOMPARE(language.SetWord(2, QByteArray()), 1u);
    QCOMPARE(language.WordAt(1)->Text, QByteArray());
}

void TestWordTable::nearestIndexIsUnsigned() {
    TkvLanguage language = languageWith({{1, "a"}, {2147483648u, "b"}});
    QCOMPARE(language.NearestIndex(0), 0u);
    QCOMPARE(language.NearestIndex(2), 1u);
    QCOMPARE(language.NearestIndex(2147483648u), 1u);
    QCOMPARE(language.NearestIndex(2147483649u), 2u);
    QCOMPARE(TkvLanguage().NearestIndex(5), 0u);
}

void TestWordTable::findNeedsTheExactId() {
    TkvLanguage language = languageWith({{10, "a"}, {20, "b"}});
    quint32 index = 99;
    QVERIFY(language.Find(20, index));
    QCOMPARE(index, 1u);
    QVERIFY(!language.Find(15, index));
    QCOMPARE(index, 1u);
    QVERIFY(!language.Find(21, index));
    QCOMPARE(index, 2u);
}

void TestWordTable::setWordsMerges_data() {
    QTest::addColumn<QList<quint32>>("before");
    QTest::addColumn<QList<quint32>>("incoming");
    QTest::addColumn<QByteArrayList>("after");
    QTest::newRow("into empty, unsorted, repeated")
        << QList<quint32>{} << QList<quint32>{9, 3, 9, 1} << QByteArrayList{"1=in3", "3=in1", "9=in2"};
    QTest::newRow("after all") << QList<quint32>{1, 2} << QList<quint32>{5, 4}
                               << QByteArrayList{"1=old", "2=old", "4=in1", "5=in0"};
    QTest::newRow("interleaved, replacing") << QList<quint32>{2, 4, 6} << QList<quint32>{6, 1, 4, 7}
                                            << QByteArrayList{"1=in1", "2=old", "4=in2", "6=in0", "7=in3"};
    QTest::newRow("nothing incoming") << QList<quint32>{2} << QList<quint32>{} << QByteArrayList{"2=old"};
}

void TestWordTable::setWordsMerges() {
    QFETCH(QList<quint32>, before);
    QFETCH(QList<quint32>, incoming);
    QFETCH(QByteArrayList, after);
    TkvLanguage language;
    for (quint32 id : before)
        language.SetWord(id, "old");
    TkvLaguageWords words;
    for (qsizetype i = 0; i < incoming.size(); ++i)
        words.push_back({incoming[i], "in" + QByteArray::number(i)});
    language.SetWords(words);
    QByteArrayList stored;
    for (quint32 i = 0; i < language.Count(); ++i)
        stored.append(QByteArray::number(language.WordAt(i)->ID) + "=" + language.WordAt(i)->Text);
    QCOMPARE(stored, after);
}

void TestWordTable::deleteWord() {
    TkvLanguage language = languageWith({{1, "a"}, {2, "b"}, {3, "c"}});
    language.DeleteWord(1);
    QCOMPARE(idsOf(language), (QList<quint32>{1, 3}));
    QCOMPARE(language.WordAt(1)->Text, QByteArray("c"));
    language.DeleteWord(2); // equal to Count
    QCOMPARE(language.Count(), 2u);
    language.DeleteWord(0);
    language.DeleteWord(0);
    QCOMPARE(language.Count(), 0u);
    QCOMPARE(language.SetWord(8, "again"), 0u);
    QCOMPARE(language.Count(), 1u);
}

void TestWordTable::outOfRangeIndexesAreIgnored() {
    TkvLanguage language = languageWith({{1, "a"}});
    TkvLaguageWord word{42, "kept"};
    language.GetWord(1, word);
    language.DefaultGetWord(0, word);
    QCOMPARE(word, (TkvLaguageWord{42, "kept"}));
    QVERIFY(!language.WordAt(1));
    QVERIFY(!language.DefaultWordAt(0));
    language.GetWord(0, word);
    QCOMPARE(word, (TkvLaguageWord{1, "a"}));
}

void TestWordTable::translate_data() {
    QTest::addColumn<quint32>("id");
    QTest::addColumn<QByteArray>("defaultText");
    QTest::addColumn<quint32>("resultId");
    QTest::addColumn<QByteArray>("resultText");
    QTest::newRow("own word") << 1u << QByteArray("fallback") << 1u << QByteArray("own");
    QTest::newRow("own empty text wins") << 2u << QByteArray("fallback") << 2u << QByteArray();
    QTest::newRow("missing, default text given")
        << 3u << QByteArray("fallback") << 0u << QByteArray("fallback");
    QTest::newRow("missing, default table") << 3u << QByteArray() << 3u << QByteArray("from default");
    QTest::newRow("missing everywhere") << 4u << QByteArray() << 0u << QByteArray();
}

void TestWordTable::translate() {
    QFETCH(quint32, id);
    QFETCH(QByteArray, defaultText);
    QFETCH(quint32, resultId);
    QFETCH(QByteArray, resultText);
    QTemporaryDir dir;
    writeFile(dir.filePath("Default.kvlg"), languageFileBytes({{1, "default one"}, {3, "from default"}}));
    writeFile(dir.filePath("l.kvlg"), languageFileBytes({{1, "own"}, {2, ""}}));
    TkvLanguage language;
    QVERIFY(language.LoadFromFile(dir.filePath("l.kvlg")).Ok());
    TkvLaguageWord word{99, "stale"};
    language.Translate(id, defaultText, word);
    QCOMPARE(word.ID, resultId);
    QCOMPARE(word.Text, resultText);
}

void TestWordTable::defaultTranslate() {
    QTemporaryDir dir;
    writeFile(dir.filePath("Default.kvlg"), languageFileBytes({{3, "three"}}));
    TkvLanguage language;
    QVERIFY(language.LoadDefaultTable(dir.filePath("Default.kvlg")).Ok());
    QCOMPARE(language.Count(), 0u);
    TkvLaguageWord word;
    language.DefaultTranslate(3, "fallback", word);
    QCOMPARE(word, (TkvLaguageWord{3, "three"}));
    language.DefaultTranslate(4, "fallback", word);
    QCOMPARE(word, (TkvLaguageWord{0, "fallback"}));
}

void TestWordTable::clearKeepsHeaderAndDefaultTable() {
    QTemporaryDir dir;
    writeFile(dir.filePath("Default.kvlg"), languageFileBytes({{3, "three"}}));
    writeFile(dir.filePath("f.kvlg"), languageFileBytes({{1, "x"}}, tinyIcon()));
    TkvLanguage language;
    QVERIFY(language.LoadFromFile(dir.filePath("f.kvlg")).Ok());
    language.EnglishName = "Name";
    language.Clear();
    QCOMPARE(language.Count(), 0u);
    QVERIFY(language.Icon.IsEmpty());
    QVERIFY(language.HasIcon);
    QCOMPARE(language.EnglishName, QByteArray("Name"));
    QCOMPARE(language.FileName, dir.filePath("f.kvlg"));
    QCOMPARE(language.DefaultCount(), 1u);
    QCOMPARE(language.SaveToFile(dir.filePath("g.kvlg")).Status, TkvFileStatus::NoWords);
    QVERIFY(!QFile::exists(dir.filePath("g.kvlg")));
}

void TestWordTable::slicesShareTheirBuffer() {
    // More slices than the references taken at once; the sanitizer build reports any reference that is
    // not given back (a leaked buffer) or given back twice.
    constexpr int Count = 10000;
    QList<QByteArray> slices;
    const char* storage = nullptr;
    {
        QByteArray buffer;
        for (int i = 0; i < Count; ++i)
            buffer += QByteArray::number(i).rightJustified(5, '0');
        storage = buffer.constData();
        TkvTextSlicer slicer(buffer);
        for (int i = 0; i < Count; ++i)
            slices.append(slicer.Slice(5 * i, 5));
        QVERIFY(slicer.Slice(7, 0).isNull());
    }
    QCOMPARE(slices[9999], QByteArray("09999"));
    QCOMPARE(slices[42].constData(), storage + 5 * 42); // shared, not copied
    slices[42][0] = 'x';                                // a change copies the text first
    QCOMPARE(slices[42], QByteArray("x0042"));
    QCOMPARE(slices[43], QByteArray("00043"));

    const char raw[] = "abcdef";
    const QByteArray unowned = QByteArray::fromRawData(raw, 6);
    TkvTextSlicer rawSlicer(unowned);
    const QByteArray copy = rawSlicer.Slice(2, 3);
    QCOMPARE(copy, QByteArray("cde"));
    QVERIFY(copy.constData() != raw + 2); // raw data that nobody owns is copied
}

QTEST_APPLESS_MAIN(TestWordTable)
#include "tst_word_table.moc"
