#include "AddWordFrmU.h"
#include "kvFindBar.h"
#include "kvLanguageEditorMnFrmU.h"
#include "kvListBox.h"
#include "kvScriptedPlatform.h"
#include "kvWindowFixture.h"
#include "kvWordPanel.h"
#include "kvWordStatus.h"

#include <QLineEdit>
#include <QStatusBar>
#include <QtTest>

// Each file's texts in the character set its own header names: a reference in Windows-1252 beside
// languages in other sets, as a program's English messages stand beside its translations.
class TestCharacterSets : public QObject, TkvWindowFixture {
    Q_OBJECT

private slots:
    void init() { StartWindow(); }
    void cleanup() { StopWindow(); }
    void referenceInItsOwnSet_data();
    void referenceInItsOwnSet();
    void addWordProposesWhatTheSetCanStore();

private:
    QString signOfRow(int row);
};

QString TestCharacterSets::signOfRow(int row) {
    QString item;
    QString sign;
    window->Words->LangLB->GetRowTexts(row, item, sign);
    return sign;
}

void TestCharacterSets::referenceInItsOwnSet_data() {
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QByteArray>("translated"); // word 1, ending in the set's "…"
    QTest::addColumn<QByteArray>("copiedOpen"); // word 3 after Ctrl+B: "Open…" in the set's bytes
    QTest::addColumn<QByteArray>("copiedCafe"); // word 2 after Ctrl+B; empty: refused
    QTest::newRow("Shift-JIS") << 3 << QByteArray("\x83\x74\x83\x40\x83\x43\x83\x8B %s \x81\x63")
                               << QByteArray("Open\x81\x63") << QByteArray();
    QTest::newRow("Windows-1251") << 16 << QByteArray("\xD4\xE0\xE9\xEB %s\x85") << QByteArray("Open\x85")
                                  << QByteArray();
    QTest::newRow("Windows-1250") << 15 << QByteArray("Soubor %s\x85") << QByteArray("Open\x85")
                                  << QByteArray("Caf\xE9");
    QTest::newRow("ASCII words, Greek set")
        << 11 << QByteArray("File %s...") << QByteArray("Open\x85") << QByteArray();
}

// The reference reads right, the checks find no false problem, and Ctrl+B copies the reference's
// characters in the language's bytes, or nothing with the beep and the reason.
void TestCharacterSets::referenceInItsOwnSet() {
    QFETCH(int, encoding);
    QFETCH(QByteArray, translated);
    QFETCH(QByteArray, copiedOpen);
    QFETCH(QByteArray, copiedCafe);
    writeLanguage("Default.kvlg", {{1, "Couldn\x92t save file %s\x85"}, {2, "Caf\xE9"}, {3, "Open\x85"}}, 1);
    writeLanguage("x.kvlg", {{1, translated}}, encoding);
    open("x.kvlg");
    window->SetListView(TkvListOrder::ById, TkvRowFilter::All);
    QTRY_VERIFY(!window->IsCheckingWords());
    QCOMPARE(signOfRow(0), QString::fromUtf8("Couldn’t save file %s…"));
    QCOMPARE(signOfRow(1), QString::fromUtf8("Café"));
    QCOMPARE(window->Status.Problems(), 0u); // "…" against "…" (or "..."): the same ending

    window->Words->SelectRow(2);
    window->CopyReference1->trigger();
    QCOMPARE(window->EditedLanguage.WordAt(1)->Text, copiedOpen);
    QCOMPARE(window->Words->WordEdt->text(), QString::fromUtf8("Open…"));

    window->Words->SelectRow(1);
    const int beeps = platform->Beeps;
    window->CopyReference1->trigger();
    quint32 index = 0;
    if (copiedCafe.isEmpty()) {
        QVERIFY(!window->EditedLanguage.Find(2, index)); // the word stays as it was: missing
        QCOMPARE(platform->Beeps, beeps + 1);
        QVERIFY(
            window->statusBar()->currentMessage().startsWith(QString::fromUtf8("'é' cannot be stored in")));
    } else {
        QVERIFY(window->EditedLanguage.Find(2, index));
        QCOMPARE(window->EditedLanguage.WordAt(index)->Text, copiedCafe);
    }
    QCOMPARE(window->Status.Problems(), 0u);
}

// The add-word dialog proposes the reference's text in the language's set, or no text when the set cannot
// store it.
void TestCharacterSets::addWordProposesWhatTheSetCanStore() {
    writeLanguage("Default.kvlg", {{1, "Open\x85"}, {2, "Caf\xE9"}, {3, "Exit"}}, 1);
    writeLanguage("ru.kvlg", {{3, "\xC2\xFB\xF5\xEE\xE4"}}, 16);
    open("ru.kvlg");
    window->SetListView(TkvListOrder::ById, TkvRowFilter::All);
    QStringList proposed;
    platform->DialogScript = [&proposed](QDialog& dialog) {
        proposed << static_cast<TAddWordFrm&>(dialog).WordEdt->text();
    };
    const int beeps = platform->Beeps;
    for (const int row : {0, 1}) {
        window->Words->SelectRow(row);
        window->AddWordMI->trigger();
    }
    QCOMPARE(proposed, QStringList({QString::fromUtf8("Open…"), QString()}));
    QCOMPARE(platform->Beeps, beeps + 1);
}

QTEST_MAIN(TestCharacterSets)
#include "tst_character_sets.moc"
