#include "kvEncodings.h"
#include "kvTestFiles.h"
#include "kvWordRows.h"
#include "kvWordStatus.h"

#include <QtTest>

using namespace kvtest;

// The rows of the list's views, built a part at a time: the rows shown stay until the new ones are
// complete, and words that appear or go between two parts land where they belong.
class TestWordRows : public QObject {
    Q_OBJECT

private slots:
    void init();
    void viewsBuiltInParts_data();
    void viewsBuiltInParts();
    void wordsAddedAndDeletedWhileBuilding();
    void refreshPutsAWordInOrTakesItOut_data();
    void refreshPutsAWordInOrTakesItOut();

private:
    QList<quint32> rowIds(const TkvWordRows& rows) const;

    QTemporaryDir folder;
    const TkvTextCodec codec{0};
    TkvLanguage language;
    TkvWordStatus status;
};

void TestWordRows::init() {
    // The reference has 10..19; the language has 10, 12, 14, 16 and 18, and 30 beyond the reference; 14 has
    // a problem (its end punctuation).
    TkvLanguage reference;
    for (quint32 id = 10; id < 20; ++id)
        reference.SetWord(id, "Word " + QByteArray::number(id) + ".");
    const QString referenceFile = folder.filePath(QStringLiteral("Default.kvlg"));
    QVERIFY(reference.SaveToFile(referenceFile).Ok());
    language = TkvLanguage();
    QVERIFY(language.LoadDefaultTable(referenceFile).Ok());
    for (quint32 id = 10; id < 20; id += 2)
        language.SetWord(id, "Wort " + QByteArray::number(id) + (id == 14 ? "" : "."));
    language.SetWord(30, "Extra");
    status.Rebuild(language, TkvCodecs(codec));
}

QList<quint32> TestWordRows::rowIds(const TkvWordRows& rows) const {
    QList<quint32> ids;
    for (int row = 0; row < rows.Count(); ++row)
        ids.append(rows.At(row).Id);
    return ids;
}

void TestWordRows::viewsBuiltInParts_data() {
    QTest::addColumn<int>("order");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QList<quint32>>("ids");
    const auto byId = int(TkvListOrder::ById);
    const auto byPosition = int(TkvListOrder::ByPosition);
    QTest::newRow("by ID, all") << byId << int(TkvRowFilter::All)
                                << QList<quint32>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 30};
    QTest::newRow("missing") << byPosition << int(TkvRowFilter::Missing)
                             << QList<quint32>{11, 13, 15, 17, 19};
    QTest::newRow("problems") << byId << int(TkvRowFilter::Problems) << QList<quint32>{14};
}

void TestWordRows::viewsBuiltInParts() {
    QFETCH(int, order);
    QFETCH(int, filter);
    QFETCH(QList<quint32>, ids);
    TkvWordRows rows(language, status);
    const QList<quint32> byPosition = rowIds(rows);
    QCOMPARE(byPosition.size(), 10); // max of the language's six words and the reference's ten
    rows.SetView(TkvListOrder(order), TkvRowFilter(filter));
    int parts = 0;
    while (!rows.Continue(2)) {
        ++parts;
        QCOMPARE(rowIds(rows), byPosition); // shown until the new rows are complete
        QCOMPARE(rows.Order(), TkvListOrder::ByPosition);
        QVERIFY(rows.IsBuilding());
    }
    QCOMPARE(parts, 5); // eleven IDs, two a part
    QVERIFY(!rows.IsBuilding());
    QCOMPARE(rows.Order(), TkvListOrder(order));
    QCOMPARE(rows.Filter(), TkvRowFilter(filter));
    QCOMPARE(rowIds(rows), ids);
    // Back to the view that keeps no IDs: at once.
    rows.SetView(TkvListOrder::ByPosition, TkvRowFilter::All);
    QVERIFY(!rows.IsBuilding());
    QCOMPARE(rowIds(rows), byPosition);
}

void TestWordRows::wordsAddedAndDeletedWhileBuilding() {
    TkvWordRows rows(language, status);
    rows.SetView(TkvListOrder::ById, TkvRowFilter::All);
    QVERIFY(!rows.Continue(4)); // 10..13 walked
    // Before the walk's place: 5 is new to both tables, 12 goes but stays in the reference.
    language.SetWord(5, "Neu");
    rows.Refresh(5);
    quint32 index = 0;
    QVERIFY(language.Find(12, index));
    language.DeleteWord(index);
    rows.Refresh(12);
    // After it: 25 is new, 30 goes; the walk finds both as they are now.
    language.SetWord(25, "Auch neu");
    QVERIFY(language.Find(30, index));
    language.DeleteWord(index);
    while (!rows.Continue(4)) {
    }
    QCOMPARE(rowIds(rows), (QList<quint32>{5, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 25}));
}

void TestWordRows::refreshPutsAWordInOrTakesItOut_data() {
    QTest::addColumn<int>("filter");
    QTest::addColumn<bool>("deleted"); // else added
    QTest::addColumn<quint32>("id");
    QTest::addColumn<QList<quint32>>("ids");
    QTest::newRow("all: a new ID comes in") << int(TkvRowFilter::All) << false << 25u
                                            << QList<quint32>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 25, 30};
    QTest::newRow("all: an extra word goes")
        << int(TkvRowFilter::All) << true << 30u << QList<quint32>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19};
    QTest::newRow("all: a word of the reference stays")
        << int(TkvRowFilter::All) << true << 12u
        << QList<quint32>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 30};
    QTest::newRow("missing: a deleted word comes in")
        << int(TkvRowFilter::Missing) << true << 16u << QList<quint32>{11, 13, 15, 16, 17, 19};
    QTest::newRow("missing: an added word goes")
        << int(TkvRowFilter::Missing) << false << 13u << QList<quint32>{11, 15, 17, 19};
    QTest::newRow("problems: a deleted word goes")
        << int(TkvRowFilter::Problems) << true << 14u << QList<quint32>{};
}

void TestWordRows::refreshPutsAWordInOrTakesItOut() {
    QFETCH(int, filter);
    QFETCH(bool, deleted);
    QFETCH(quint32, id);
    QFETCH(QList<quint32>, ids);
    TkvWordRows rows(language, status);
    rows.SetView(TkvListOrder::ById, TkvRowFilter(filter));
    QVERIFY(rows.Continue(100));
    quint32 index = 0;
    if (deleted) {
        QVERIFY(language.Find(id, index));
        language.DeleteWord(index);
        status.Update(language, TkvCodecs(codec), id, true);
    } else {
        language.SetWord(id, "Neu");
        status.Update(language, TkvCodecs(codec), id, false);
    }
    rows.Refresh(id);
    QCOMPARE(rowIds(rows), ids);
}

QTEST_APPLESS_MAIN(TestWordRows)
#include "tst_word_rows.moc"
