#include "kvFindBar.h"
#include "kvLanguageEditorMnFrmU.h"
#include "kvListBox.h"
#include "kvReplaceDialog.h"
#include "kvScriptedPlatform.h"
#include "kvWindowFixture.h"
#include "kvWordDocument.h"
#include "kvWordPanel.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QtTest>

// Find next as menus show the words (accelerator markers left out, case folded in each file's own
// character set), and Edit > Replace.
class TestFindAndReplace : public QObject, TkvWindowFixture {
    Q_OBJECT

private slots:
    void init() { StartWindow(); }
    void cleanup() { StopWindow(); }
    void findNextReadsWordsAsShown_data();
    void findNextReadsWordsAsShown();
    void replaceThenNext();
    void replaceAllIsOneStep();
    void unstorableReplacementChangesNothing();

private:
    void openGerman();
};

void TestFindAndReplace::openGerman() {
    writeLanguage("Default.kvlg", {{1, "&Open"}, {2, "&Close"}, {3, "Close &all"}, {4, "&Save"}}, 1);
    writeLanguage("de.kvlg",
                  {{1, "\xD6&ffnen"},
                   {2, "S&chlie\xDF"
                       "en"},
                   {3, "&Alle schlie\xDF"
                       "en"},
                   {4, "&Speichern"}},
                  1);
    open("de.kvlg");
}

void TestFindAndReplace::findNextReadsWordsAsShown_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<int>("row"); // -1: not found
    QTest::newRow("marker inside the word") << QString::fromUtf8("schließen") << 1;
    QTest::newRow("upper case") << QString::fromUtf8("SCHLIESSEN") << -1; // no folding of ß to SS
    QTest::newRow("the reference, its marker left out") << "close all" << 2;
    QTest::newRow("a marker typed is an ampersand") << "&Save" << -1;
}

void TestFindAndReplace::findNextReadsWordsAsShown() {
    QFETCH(QString, search);
    QFETCH(int, row);
    openGerman();
    window->Find->FindEdt->setText(search);
    window->Words->SelectRow(0);
    window->Words->LangLB->setFocus();
    QTest::keyClick(window->Words->LangLB, Qt::Key_F3);
    if (row < 0) {
        QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("'%1' not found.").arg(search));
    } else {
        QCOMPARE(window->Words->LangLB->ItemIndex(), row);
    }
}

// Replace changes the shown word, then shows the next word that holds the text; each replace is a step.
void TestFindAndReplace::replaceThenNext() {
    openGerman();
    window->Words->SelectRow(1);
    QTest::keyClick(window->Words->LangLB, Qt::Key_H, Qt::ControlModifier);
    TkvReplaceDialog* dialog = window->ReplaceDlg;
    QVERIFY(dialog->isVisible());
    QTRY_COMPARE(QApplication::focusWidget(), dialog->FindEdt);
    typeInto(dialog->FindEdt, QString::fromUtf8("schließen"));
    typeInto(dialog->ReplaceEdt, QString::fromUtf8("zumachen"));
    dialog->ReplaceBtn->click();
    QCOMPARE(wordText(2), QByteArray("zumachen"));
    QCOMPARE(window->Words->EditedId(), std::optional<quint32>(3)); // on to the next word that holds it
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Replacements made: 1"));
    dialog->ReplaceBtn->click();
    QCOMPARE(wordText(3), QByteArray("&Alle zumachen")); // the marker outside the match stays
    QCOMPARE(window->Document->Stack().count(), 2);
    QTest::keyClick(dialog, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
}

// Replace all changes every word that holds the text (match case kept) in one step of the history.
void TestFindAndReplace::replaceAllIsOneStep() {
    openGerman();
    window->Replace1->trigger();
    TkvReplaceDialog* dialog = window->ReplaceDlg;
    typeInto(dialog->FindEdt, "en");
    typeInto(dialog->ReplaceEdt, "EN");
    dialog->MatchCaseCB->setChecked(true);
    dialog->ReplaceAllBtn->click();
    QCOMPARE(wordText(1), QByteArray("\xD6&ffnEN"));
    QCOMPARE(wordText(4), QByteArray("&Speichern")); // no "en" in it
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("Replacements made: 3"));
    QCOMPARE(window->Document->Stack().count(), 1);
    window->Undo1->trigger();
    QCOMPARE(wordText(1), QByteArray("\xD6&ffnen"));
    QCOMPARE(wordText(3), QByteArray("&Alle schlie\xDF"
                                     "en"));
}

// A replacement the language's character set cannot store is refused before any word changes.
void TestFindAndReplace::unstorableReplacementChangesNothing() {
    openGerman();
    window->Replace1->trigger();
    TkvReplaceDialog* dialog = window->ReplaceDlg;
    typeInto(dialog->FindEdt, "en");
    typeInto(dialog->ReplaceEdt, QString::fromUtf8("ен"));
    const int beeps = platform->Beeps;
    dialog->ReplaceAllBtn->click();
    dialog->ReplaceBtn->click();
    QCOMPARE(platform->Beeps, beeps + 2);
    QCOMPARE(window->statusBar()->currentMessage(),
             QString::fromUtf8("'е' cannot be stored in Windows-1252"));
    QCOMPARE(window->Document->Stack().count(), 0);
    QVERIFY(!window->UnsavedChanges);
}

QTEST_MAIN(TestFindAndReplace)
#include "tst_find_and_replace.moc"
