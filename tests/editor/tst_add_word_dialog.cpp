/*
 * Tests the add-word dialog that the language editor's main window opens. Each test builds a
 * TkvScriptedPlatform and a main window over it, then attaches the dialog. runDialog sets the
 * platform's DialogScript and clicks the window's add-word button, so the script runs against the
 * dialog while it is shown. Afterwards the checks read the window's edited language, its
 * unsaved-changes flag, the platform's beep count and the word list to see what the dialog did.
 */
#include "AddWordFrmU.h"
#include "kvLanguageEditorMnFrmU.h"
#include "kvListBox.h"
#include "kvProgram.h"
#include "kvScriptedPlatform.h"
#include "kvTestFiles.h"
#include "kvWordDocument.h"
#include "kvWordPanel.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kvtest;

class TestAddWordDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void layout();
    void opensWithTheProposedIndexSelected();
    void indexTexts_data();
    void indexTexts();
    void existingIdReplacesText();
    void selectionGoesToTheLastRow();
    void enterWalksToTheButton();
    void closeBoxAddsNothing_data();
    void closeBoxAddsNothing();

private:
    // Opens the dialog through the main window's add-word button and runs the script while it shows.
    void runDialog(const std::function<void(TAddWordFrm&)>& script);

    TkvScriptedPlatform* platform = nullptr;
    TkvLangEdtMnFrm* window = nullptr;
    // Kept from AttachAddWordDialog so that layout() can inspect the dialog before it is first
    // shown.
    TAddWordFrm* addWordDialog = nullptr;
};

void TestAddWordDialog::init() {
    platform = new TkvScriptedPlatform;
    window = new TkvLangEdtMnFrm(*platform);
    addWordDialog = AttachAddWordDialog(*window, *platform);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
}

void TestAddWordDialog::cleanup() {
    // The window is deleted first because it was built from a reference to the platform.
    delete window;
    delete platform;
}

void TestAddWordDialog::runDialog(const std::function<void(TAddWordFrm&)>& script) {
    // The lambda holds script by reference, which is valid while click() runs inside this call.
    platform->DialogScript = [&script](QDialog& dialog) { script(static_cast<TAddWordFrm&>(dialog)); };
    window->AddWordBtn->click();
}

void TestAddWordDialog::layout() {
    TAddWordFrm* dialog = addWordDialog;
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Add New Word"));
    // Equal minimum and maximum heights fix the height, so a resize by 80 leaves it unchanged,
    // while the extra 100 of width stretches the word edit from 421 to 521.
    QCOMPARE(dialog->minimumHeight(), dialog->maximumHeight());
    QCOMPARE(dialog->AddWordDlgBtn->text(), QStringLiteral("Add New Word"));
    QCOMPARE(dialog->AddWordDlgBtn->property("Tag").toInt(), 101);
    runDialog([](TAddWordFrm& shown) {
        const int height = shown.height();
        shown.resize(shown.width() + 100, height + 80);
        QCOMPARE(shown.height(), height);
        QTRY_COMPARE(shown.WordEdt->width(), 421 + 100);
    });
}

void TestAddWordDialog::opensWithTheProposedIndexSelected() {
    // With 250 as the highest id, the dialog proposes 251, focused and fully selected, and the
    // word edit shows the text stored under 250.
    window->Document->SetText(250, "last");
    runDialog([](TAddWordFrm& shown) {
        QCOMPARE(shown.WordIndexEdt->text(), QStringLiteral("251"));
        QVERIFY(shown.WordIndexEdt->hasFocus());
        QCOMPARE(shown.WordIndexEdt->selectedText(), QStringLiteral("251"));
        QCOMPARE(shown.WordEdt->text(), QStringLiteral("last"));
    });
}

void TestAddWordDialog::indexTexts_data() {
    QTest::addColumn<QString>("index");
    QTest::addColumn<bool>("added");
    QTest::addColumn<quint32>("id");
    // A "$" prefix reads as hexadecimal, so 1F gives 31. A leading blank is accepted but a
    // trailing one is not. "-1" wraps to 4294967295, the largest quint32.
    QTest::newRow("hexadecimal") << "$1F" << true << 31u;
    QTest::newRow("leading blank") << " 42" << true << 42u;
    QTest::newRow("minus one") << "-1" << true << 4294967295u;
    QTest::newRow("unsigned decimal") << "4294967295" << true << 4294967295u;
    QTest::newRow("trailing blank") << "42 " << false << 0u;
    QTest::newRow("empty") << "" << false << 0u;
    QTest::newRow("letters") << "abc" << false << 0u;
}

void TestAddWordDialog::indexTexts() {
    QFETCH(QString, index);
    QFETCH(bool, added);
    QFETCH(quint32, id);
    bool stillOpen = false;
    runDialog([&](TAddWordFrm& shown) {
        shown.WordIndexEdt->setText(index);
        shown.WordEdt->setText(QStringLiteral("text"));
        shown.AddWordDlgBtn->click();
        stillOpen = shown.isVisible();
        if (stillOpen)
            QVERIFY(shown.WordIndexEdt->hasFocus());
    });
    // Rejected input keeps the dialog open with focus back on the index edit, beeps once and adds
    // nothing.
    QCOMPARE(stillOpen, !added);
    QCOMPARE(platform->Beeps, added ? 0 : 1);
    QCOMPARE(window->UnsavedChanges, added);
    QCOMPARE(window->EditedLanguage.Count(), added ? 1u : 0u);
    if (added) {
        QCOMPARE(window->EditedLanguage.WordAt(0)->ID, id);
        QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray("text"));
        QCOMPARE(window->Words->LangLB->ItemsCount(), 1);
    }
}

void TestAddWordDialog::existingIdReplacesText() {
    window->Document->SetText(7, "old");
    runDialog([](TAddWordFrm& shown) {
        shown.WordIndexEdt->setText(QStringLiteral("7"));
        // An existing id replaces that word's text, here with empty text, instead of adding a
        // second word.
        shown.WordEdt->setText(QString());
        shown.AddWordDlgBtn->click();
    });
    QCOMPARE(window->EditedLanguage.Count(), 1u);
    QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray());
}

void TestAddWordDialog::selectionGoesToTheLastRow() {
    // Six words, 100 to 200 in steps of 20, plus the new word 5 make seven rows; the selection
    // ends on the last row (index 6, id 200), and focus returns to the add-word button.
    for (quint32 id = 100; id <= 200; id += 20)
        window->Document->SetText(id, QByteArray::number(id));
    runDialog([](TAddWordFrm& shown) {
        shown.WordIndexEdt->setText(QStringLiteral("5"));
        shown.AddWordDlgBtn->click();
    });
    QCOMPARE(window->EditedLanguage.WordAt(0)->ID, 5u);
    QCOMPARE(window->Words->LangLB->ItemIndex(), 6);
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("200"));
    QCOMPARE(window->focusWidget(), window->AddWordBtn);
}

void TestAddWordDialog::enterWalksToTheButton() {
    runDialog([](TAddWordFrm& shown) {
        QTest::keyClicks(shown.WordIndexEdt, "12");
        // Return in the index edit moves focus to the word edit with "Not" selected. Typed text
        // replaces it, a second Return moves focus to the button without closing, and Return on
        // the button adds the word and closes the dialog.
        QTest::keyClick(shown.WordIndexEdt, Qt::Key_Return);
        QVERIFY(shown.WordEdt->hasFocus());
        QCOMPARE(shown.WordEdt->selectedText(), QStringLiteral("Not"));
        QTest::keyClicks(shown.WordEdt, "twelve");
        QTest::keyClick(shown.WordEdt, Qt::Key_Return);
        QVERIFY(shown.AddWordDlgBtn->hasFocus());
        QVERIFY(shown.isVisible());
        QTest::keyClick(shown.AddWordDlgBtn, Qt::Key_Return);
        QVERIFY(!shown.isVisible());
    });
    QCOMPARE(window->EditedLanguage.WordAt(0)->ID, 12u);
    QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray("twelve"));
}

void TestAddWordDialog::closeBoxAddsNothing_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("the close box") << false;
    QTest::newRow("Esc") << true;
}

// Both ways of closing add no word and leave no unsaved changes.
void TestAddWordDialog::closeBoxAddsNothing() {
    QFETCH(bool, escape);
    runDialog([escape](TAddWordFrm& shown) {
        if (escape)
            QTest::keyClick(shown.WordIndexEdt, Qt::Key_Escape);
        else
            shown.close();
        QVERIFY(!shown.isVisible());
    });
    QCOMPARE(window->EditedLanguage.Count(), 0u);
    QVERIFY(!window->UnsavedChanges);
}

QTEST_MAIN(TestAddWordDialog)
#include "tst_add_word_dialog.moc"
