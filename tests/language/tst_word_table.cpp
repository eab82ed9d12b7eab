/*
 * Checks that the language's word table keeps its words sorted by unsigned ID, returns the index
 * each change lands on, reclaims and separates its text storage, and falls back to a default table
 * when translating. Most tests fill a TkvLanguage through SetWord or languageWith. Merge tests
 * hand SetWords a TkvWordTable whose texts share one store, built by appendedWords. The block
 * tests work on TkvWordTable directly, sized in multiples of BlockSize so edits fall on block
 * edges. Translation tests write .kvlg files into a temporary folder and load them, and a random
 * run holds the table to a std::map.
 */
#include "kvLanguage.h"
#include "kvTestFiles.h"

#include <QRandomGenerator>
#include <QtTest>
#include <map>

using namespace kvtest;

namespace {

// The boundary rows are sized from the table's own block size, so they keep hitting block edges if
// BlockSize changes.
constexpr quint32 Block = TkvWordTable::BlockSize;

// A table of the given count of words, IDs 2, 4, 6, ..., each text its ID.
TkvWordTable evenWords(quint32 count) {
    TkvWordTable table;
    // Even IDs leave every odd ID free, so a test can insert between any two neighbours: with
    // count 3 the IDs are 2, 4, 6, and ID 3 falls between index 0 and index 1.
    for (quint32 i = 0; i < count; ++i)
        table.Set(2 * i + 2, QByteArray::number(2 * i + 2));
    return table;
}

// Every word of the table as "ID=text".
QByteArrayList wordsOf(const TkvWordTable& table) {
    QByteArrayList words;
    // One "ID=text" string per word lets a single QCOMPARE check order, IDs and texts together.
    for (quint32 i = 0; i < table.Count(); ++i)
        words.append(QByteArray::number(table.At(i).ID) + "=" + table.At(i).Text.toByteArray());
    return words;
}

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
    void replacedTextsAreReclaimed();
    void textsSetFromTheTableItself();
    void copiesPartOnChange();
    void manyImportsKeepOneStorage();
    void insertAndDeleteAtBlockBoundaries_data();
    void insertAndDeleteAtBlockBoundaries();
    void manyEditsAgreeWithAPlainMap();
    void outOfRangeIndexesAreIgnored();
    void translate_data();
    void translate();
    void defaultTranslate();
    void clearKeepsHeaderAndDefaultTable();
};

// Each row gives the IDs already set, the new ID, the index SetWord must return for it, and the
// full ID order afterwards.
void TestWordTable::setWordKeepsOrder_data() {
    QTest::addColumn<QList<quint32>>("before");
    QTest::addColumn<quint32>("id");
    QTest::addColumn<quint32>("index");
    QTest::addColumn<QList<quint32>>("after");
    QTest::newRow("empty table") << QList<quint32>{} << 5u << 0u << QList<quint32>{5};
    QTest::newRow("above all") << QList<quint32>{1, 2} << 9u << 2u << QList<quint32>{1, 2, 9};
    QTest::newRow("below all") << QList<quint32>{4, 6} << 1u << 0u << QList<quint32>{1, 4, 6};
    QTest::newRow("between") << QList<quint32>{4, 6} << 5u << 1u << QList<quint32>{4, 5, 6};
    // 2147483648 has only the top bit set; read as signed it would be negative and sort before 7,
    // so this row proves IDs compare as unsigned.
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
    // For a new ID the return value is the index where the word was inserted, which must also be
    // where WordAt finds its text.
    QCOMPARE(language.SetWord(id, "new"), index);
    QCOMPARE(idsOf(language), after);
    QCOMPARE(language.WordAt(index)->Text, QByteArray("new"));
}

void TestWordTable::setWordReplacesText() {
    TkvLanguage language = languageWith({{1, "a"}, {2, "b"}, {3, "c"}});
    // Setting an ID already present returns that word's index and replaces its text in place,
    // leaving Count unchanged.
    QCOMPARE(language.SetWord(2, "B"), 1u);
    QCOMPARE(language.Count(), 3u);
    QCOMPARE(language.WordAt(1)->Text, QByteArray("B"));
    // An empty text is stored like any other: the word stays at index 1 with nothing in it.
    QCOMPARE(language.SetWord(2, QByteArray()), 1u);
    QCOMPARE(language.WordAt(1)->Text, QByteArray());
}

void TestWordTable::nearestIndexIsUnsigned() {
    TkvLanguage language = languageWith({{1, "a"}, {2147483648u, "b"}});
    // NearestIndex is the index of the first word whose ID is not below the one asked, or Count
    // when all are below: 2 gives 1 because 2147483648 is the first ID not below it, 2147483649
    // gives 2, and an empty table gives 0.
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
    // A missing ID still yields the index where it would be inserted: 15 lies between 10 and 20,
    // so 1, and 21 lies past both, so 2.
    QVERIFY(!language.Find(15, index));
    QCOMPARE(index, 1u);
    QVERIFY(!language.Find(21, index));
    QCOMPARE(index, 2u);
}

void TestWordTable::setWordsMerges_data() {
    QTest::addColumn<QList<quint32>>("before");
    QTest::addColumn<QList<quint32>>("incoming");
    QTest::addColumn<QByteArrayList>("after");
    // Incoming texts are "in" plus their position in the list, so the result shows which repeat
    // won: 9 arrives at positions 0 and 2 and keeps "in2", the later one; the incoming list need
    // not be sorted.
    QTest::newRow("into empty, unsorted, repeated")
        << QList<quint32>{} << QList<quint32>{9, 3, 9, 1} << QByteArrayList{"1=in3", "3=in1", "9=in2"};
    QTest::newRow("after all") << QList<quint32>{1, 2} << QList<quint32>{5, 4}
                               << QByteArrayList{"1=old", "2=old", "4=in1", "5=in0"};
    // Incoming words replace old ones of the same ID (6 ends as "in0"), and old IDs that are not
    // incoming stay "old".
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
    std::vector<std::pair<quint32, QByteArray>> words;
    for (qsizetype i = 0; i < incoming.size(); ++i)
        words.emplace_back(incoming[i], "in" + QByteArray::number(i));
    // appendedWords keeps the incoming order and repeats; sorting them into the table is left to
    // SetWords.
    language.SetWords(appendedWords(words));
    QByteArrayList stored;
    for (quint32 i = 0; i < language.Count(); ++i)
        stored.append(QByteArray::number(language.WordAt(i)->ID) + "=" +
                      language.WordAt(i)->Text.toByteArray());
    QCOMPARE(stored, after);
}

void TestWordTable::deleteWord() {
    TkvLanguage language = languageWith({{1, "a"}, {2, "b"}, {3, "c"}});
    // DeleteWord takes an index, not an ID: index 1 holds ID 2, so IDs 1 and 3 remain and "c"
    // moves down to index 1.
    language.DeleteWord(1);
    QCOMPARE(idsOf(language), (QList<quint32>{1, 3}));
    QCOMPARE(language.WordAt(1)->Text, QByteArray("c"));
    language.DeleteWord(2); // equal to Count
    QCOMPARE(language.Count(), 2u);
    // Two deletes at index 0 empty the table, and the emptied table takes a new word at index 0
    // again.
    language.DeleteWord(0);
    language.DeleteWord(0);
    QCOMPARE(language.Count(), 0u);
    QCOMPARE(language.SetWord(8, "again"), 0u);
    QCOMPARE(language.Count(), 1u);
}

void TestWordTable::outOfRangeIndexesAreIgnored() {
    TkvLanguage language = languageWith({{1, "a"}});
    // The word starts with values the table does not hold, so an unchanged word proves a call
    // wrote nothing.
    TkvLaguageWord word{42, "kept"};
    // Index 1 equals Count, and no default table is loaded, so neither GetWord nor DefaultGetWord
    // has a word to give.
    language.GetWord(1, word);
    language.DefaultGetWord(0, word);
    QCOMPARE(word, (TkvLaguageWord{42, "kept"}));
    QVERIFY(!language.WordAt(1));
    QVERIFY(!language.DefaultWordAt(0));
    language.GetWord(0, word);
    QCOMPARE(word, (TkvLaguageWord{1, "a"}));
}

// Translate looks in the language's own words first, where even an empty text counts; then a
// non-empty default text from the caller wins with ID 0; only then the default table, whose hit
// keeps the real ID; when all miss, the result is ID 0 and empty text.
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
    // Default.kvlg sits beside l.kvlg and is never loaded by name; the default-table row can only
    // pass if LoadFromFile reads it from the same folder.
    writeFile(dir.filePath("Default.kvlg"), languageFileBytes({{1, "default one"}, {3, "from default"}}));
    writeFile(dir.filePath("l.kvlg"), languageFileBytes({{1, "own"}, {2, ""}}));
    TkvLanguage language;
    QVERIFY(language.LoadFromFile(dir.filePath("l.kvlg")).Ok());
    // Starting from ID 99 and "stale" shows Translate sets both fields in every row, including ID
    // 0 and empty text.
    TkvLaguageWord word{99, "stale"};
    language.Translate(id, defaultText, word);
    QCOMPARE(word.ID, resultId);
    QCOMPARE(word.Text, resultText);
}

void TestWordTable::defaultTranslate() {
    QTemporaryDir dir;
    writeFile(dir.filePath("Default.kvlg"), languageFileBytes({{3, "three"}}));
    TkvLanguage language;
    // LoadDefaultTable fills only the default table; the language's own words stay empty.
    QVERIFY(language.LoadDefaultTable(dir.filePath("Default.kvlg")).Ok());
    QCOMPARE(language.Count(), 0u);
    TkvLaguageWord word;
    // DefaultTranslate consults only the default table: a hit gives the word with its ID, a miss
    // gives ID 0 and the fallback text.
    language.DefaultTranslate(3, "fallback", word);
    QCOMPARE(word, (TkvLaguageWord{3, "three"}));
    language.DefaultTranslate(4, "fallback", word);
    QCOMPARE(word, (TkvLaguageWord{0, "fallback"}));
}

// Clear removes the words and the icon's bytes but keeps the header fields, the HasIcon flag,
// FileName and the default table.
void TestWordTable::clearKeepsHeaderAndDefaultTable() {
    QTemporaryDir dir;
    writeFile(dir.filePath("Default.kvlg"), languageFileBytes({{3, "three"}}));
    // tinyIcon gives f.kvlg an icon, so the test can see Clear empty Icon while HasIcon stays set.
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
    // With no words SaveToFile refuses with NoWords and creates no file.
    QCOMPARE(language.SaveToFile(dir.filePath("g.kvlg")).Status, TkvFileStatus::NoWords);
    QVERIFY(!QFile::exists(dir.filePath("g.kvlg")));
}

void TestWordTable::replacedTextsAreReclaimed() {
    // A long editing session: one word retyped many times, and a loaded table thinned out to one word.
    TkvLanguage language = languageWith({{1, "one"}, {2, "two"}});
    // 20000 texts of 1000 bytes would come to about 20 MB if replaced texts were kept; the bound
    // allows only the live texts plus 64 KB.
    for (int i = 0; i < 20000; ++i)
        language.SetWord(1, QByteArray(1000, char('a' + i % 26)));
    QVERIFY2(language.TextStorageSize() < 3 * 1000 + 64 * 1024,
             qPrintable(QString::number(language.TextStorageSize())));
    // The last text written is for i = 19999, and 19999 % 26 is 5, so it is 1000 copies of 'f'.
    QCOMPARE(language.WordAt(0)->Text, QByteArray(1000, char('a' + 19999 % 26)));
    QCOMPARE(language.WordAt(1)->Text, QByteArray("two"));

    TkvLanguage large;
    for (quint32 i = 0; i < 10000; ++i)
        large.SetWord(i, QByteArray::number(i).repeated(10));
    const qsizetype full = large.TextStorageSize();
    // Deleting index 0 removes the lowest ID each time, so only ID 9999 remains, and freeing the
    // other 9999 texts must at least halve the storage.
    while (large.Count() > 1)
        large.DeleteWord(0);
    QVERIFY(large.TextStorageSize() < full / 2);
    QCOMPARE(large.WordAt(0)->Text, QByteArray("9999").repeated(10));
}

void TestWordTable::textsSetFromTheTableItself() {
    // The new text lies in the storage it is appended to, which may move while it grows.
    TkvLanguage language = languageWith({{1, "seed"}});
    for (quint32 id = 2; id < 2000; ++id) {
        // The view points into the table's own text storage and is handed to SetWord while still
        // pointing there.
        const QByteArrayView previous = language.WordAt(language.Count() - 1)->Text;
        language.SetWord(id, previous);
        language.SetWord(1, language.WordAt(0)->Text);
    }
    // IDs 1 to 1999 make 1999 words, so index 1998 is ID 1999, whose text came down the chain from
    // "seed".
    QCOMPARE(language.WordAt(1998)->Text, QByteArray("seed"));
    QCOMPARE(language.WordAt(0)->Text, QByteArray("seed"));
}

void TestWordTable::copiesPartOnChange() {
    TkvLanguage original = languageWith({{1, "a"}, {2, "b"}});
    // The copy and the original are then changed separately; each must see only its own changes.
    TkvLanguage copy = original;
    copy.SetWord(1, "changed");
    copy.SetWords(appendedWords({{3, "c"}}));
    original.SetWord(2, "B");
    QCOMPARE(original.Count(), 2u);
    QCOMPARE(original.WordAt(0)->Text, QByteArray("a"));
    QCOMPARE(original.WordAt(1)->Text, QByteArray("B"));
    QCOMPARE(copy.WordAt(0)->Text, QByteArray("changed"));
    QCOMPARE(copy.WordAt(1)->Text, QByteArray("b"));
    QCOMPARE(copy.WordAt(2)->Text, QByteArray("c"));
}

void TestWordTable::manyImportsKeepOneStorage() {
    // Each import brings its text as a store of its own; many of them are gathered again.
    TkvLanguage language;
    for (quint32 i = 0; i < 1000; ++i)
        language.SetWords(appendedWords({{i % 7, "import " + QByteArray::number(i)}}));
    QCOMPARE(language.Count(), 7u);
    for (quint32 id = 0; id < 7; ++id)
        QCOMPARE(language.WordAt(id)->Text, "import " + QByteArray::number(993 + (id + 7 - 993 % 7) % 7));
}

void TestWordTable::insertAndDeleteAtBlockBoundaries_data() {
    QTest::addColumn<quint32>("count");
    QTest::addColumn<bool>("insert"); // else delete
    QTest::addColumn<quint32>("index");
    // Each place is a table size and an index; the loop below makes an insert row and a delete row
    // from each.
    const struct {
        const char* name;
        quint32 count;
        quint32 index;
    } places[] = {
        {"one full block, first", Block, 0},
        {"one full block, last", Block, Block - 1},
        {"three blocks, first", 3 * Block, 0},
        {"three blocks, end of the first", 3 * Block, Block - 1},
        {"three blocks, start of the second", 3 * Block, Block},
        {"three blocks, inside the second", 3 * Block, Block + 7},
        {"three blocks, last", 3 * Block, 3 * Block - 1},
        {"a word past full blocks, that word", 2 * Block + 1, 2 * Block},
        {"a word past full blocks, first", 2 * Block + 1, 0},
        {"last block half full, inside it", 2 * Block + Block / 2, 2 * Block + 3},
    };
    for (const auto& place : places) {
        QTest::addRow("insert: %s", place.name) << place.count << true << place.index;
        QTest::addRow("delete: %s", place.name) << place.count << false << place.index;
    }
    // Index 2 * Block is past every word, so this place has only an insert row.
    QTest::newRow("insert: after all words of full blocks") << 2 * Block << true << 2 * Block;
}

void TestWordTable::insertAndDeleteAtBlockBoundaries() {
    QFETCH(quint32, count);
    QFETCH(bool, insert);
    QFETCH(quint32, index);
    QByteArrayList expected;
    // expected holds what evenWords(count) contains, in the same "ID=text" form as wordsOf.
    for (quint32 i = 0; i < count; ++i)
        expected.append(QByteArray::number(2 * i + 2) + "=" + QByteArray::number(2 * i + 2));
    TkvWordTable table = evenWords(count);
    // Turn the blocks' rings first: an insert and a delete at the front move an entry through every block.
    table.Set(1, "front");
    table.Delete(0);
    if (insert) {
        const quint32 id = 2 * index + 1; // between the words at index - 1 and index
        // For index 5 the ID is 11, between 10 at index 4 and 12 at index 5, so Set must return 5.
        QCOMPARE(table.Set(id, "new"), index);
        expected.insert(index, QByteArray::number(id) + "=new");
    } else {
        table.Delete(index);
        expected.removeAt(index);
    }
    QCOMPARE(table.Count(), quint32(expected.size()));
    QCOMPARE(wordsOf(table), expected);
    quint32 found = 0;
    // The last word's ID is read back from its "ID=text" string; Find must reach it at Count - 1
    // after the edit.
    QVERIFY(table.Find(expected.last().split('=').first().toUInt(), found));
    QCOMPARE(found, table.Count() - 1);
}

void TestWordTable::manyEditsAgreeWithAPlainMap() {
    // Random sets and deletes over a few blocks, the table held to a std::map after every five hundred of
    // them; a copy taken halfway stays as it was.
    std::map<quint32, QByteArray> model;
    TkvWordTable table;
    // A fixed seed makes every run make the same edits, so a failure repeats.
    QRandomGenerator random(25);
    const auto modelWords = [&model] {
        QByteArrayList words;
        for (const auto& [id, text] : model)
            words.append(QByteArray::number(id) + "=" + text);
        return words;
    };
    TkvWordTable copy;
    QByteArrayList copyWords;
    for (int step = 0; step < 40000; ++step) {
        // IDs under 4 * Block let the table grow to about four blocks.
        const quint32 id = random.bounded(4 * Block);
        quint32 index = 0;
        // bounded(3) is drawn only when Find succeeds, so about a third of found IDs are deleted;
        // every other step sets a text.
        if (table.Find(id, index) && random.bounded(3) == 0) {
            table.Delete(index);
            model.erase(id);
        } else {
            const QByteArray text = QByteArray::number(step);
            // Set returns an index, and the ID read at that index must be the one just set.
            QCOMPARE(table.IdAt(table.Set(id, text)), id);
            model[id] = text;
        }
        if (step % 500 == 0)
            QCOMPARE(wordsOf(table), modelWords());
        if (step == 20000) {
            // The copy is taken at step 20000 and never changed, so the final check proves the
            // later edits of table did not reach it.
            copy = table;
            copyWords = modelWords();
        }
    }
    QCOMPARE(wordsOf(table), modelWords());
    QCOMPARE(wordsOf(copy), copyWords);
}

// QTEST_APPLESS_MAIN runs the tests without a QApplication; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_APPLESS_MAIN(TestWordTable)
#include "tst_word_table.moc"
