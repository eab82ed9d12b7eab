/*
 * Checks the main window as designed and the paths through it. This covers the captions, tags,
 * shortcuts and placement of menu items, the settings of the file dialogs, the layout after a
 * resize, and a word edit from open to save. The same fixture as the other editor tests is used:
 * init starts a fresh window for each test and cleanup stops it. Files are written with
 * writeLanguage (words, then optionally an encoding and an icon) and opened through the scripted
 * platform. Results are read from the widgets, from EditedLanguage, or from the saved file
 * reloaded with LoadFromFile. rowItem and rowSign return the two texts the word panel's
 * LangLBGetItems gives for one row.
 */
#include "AddWordFrmU.h"
#include "kvFileCommands.h"
#include "kvGuid.h"
#include "kvHeaderPanel.h"
#include "kvLanguageEditorMnFrmU.h"
#include "kvListBox.h"
#include "kvScriptedPlatform.h"
#include "kvTestFiles.h"
#include "kvWindowFixture.h"
#include "kvWordDocument.h"
#include "kvWordPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvtest;

// Test class for the main window, built on the window fixture.
class TestMainWindow : public QObject, TkvWindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void designedWindow();
    void menu_data();
    void menu();
    void dialogs();
    void roadOfOneEdit();
    void hexadecimalLanguageId();
    void encodingOutsideTheList_data();
    void encodingOutsideTheList();
    void defaultOnlyRows();
    void clickOnDefaultOnlyRowOpensAddWord();
    void addWordProposals_data();
    void addWordProposals();
    void enterAndArrowsInTheBoxes();
    void deleteWord();
    void openOfDamagedFileChangesNothing();
    void flagFollowsTheOpenedFile();
    void textsUseTheLanguagesCharacterSet();
    void clipboardBoxes();
    void changeLanguageNeedsLanguages();

private:
    QString rowItem(int row);
    QString rowSign(int row);
};

void TestMainWindow::init() {
    StartWindow();
}

void TestMainWindow::cleanup() {
    StopWindow();
}

// Returns only the row's item text, "ID=word"; the picture and the sign are ignored.
QString TestMainWindow::rowItem(int row) {
    QPixmap picture;
    QString item, sign;
    window->Words->LangLBGetItems(window->Words->LangLB, row, picture, item, sign);
    return item;
}

// Returns only the sign, which is the row's default word, or an empty string when the default
// table has none for that ID.
QString TestMainWindow::rowSign(int row) {
    QPixmap picture;
    QString item, sign;
    window->Words->LangLBGetItems(window->Words->LangLB, row, picture, item, sign);
    return sign;
}

void TestMainWindow::designedWindow() {
    // Untitled windows carry the same "[*]" placeholder that named files get.
    QCOMPARE(window->windowTitle(), QStringLiteral("Untitled[*]")); // the platform adds the program's name
    QVERIFY(!window->windowIcon().isNull());
    QCOMPARE(window->Words->LangLB->ItemsCount(), 0);
    // Rows are 42 pixels high. The mouse clicks below rely on this: y = 42 + 20 falls in row 1,
    // and y = 4 * 42 + 20 falls in row 4.
    QCOMPARE(window->Words->LangLB->ItemHeight(), 42);
    QCOMPARE(window->Words->LangLB->SelectedColor(), QColor(0, 0, 128));
    QCOMPARE(window->Header->LangNameEngEdt->text(), QStringLiteral("English (GB)"));
    QCOMPARE(window->Header->LangNameNationalEdt->text(), QStringLiteral("English"));
    QCOMPARE(window->Header->LangVerEdt->text(), QStringLiteral("1"));
    QCOMPARE(window->Header->LangIDEdt->text(), QStringLiteral("0"));
    QCOMPARE(window->Header->GUIDEdt->text(), QString());
    QCOMPARE(window->Header->EncodingCB->count(), 19);
    // The editable box shows "DEFAULT" as text while no row of its 19 is chosen.
    QCOMPARE(window->Header->EncodingCB->currentIndex(), -1);
    QCOMPARE(window->Header->EncodingCB->currentText(), QStringLiteral("DEFAULT"));
    QVERIFY(!window->Header->LangImg->pixmap().isNull()); // the designed flag
    QCOMPARE(window->Header->OpenLanguageFlagBtn->text(), QStringLiteral("Open language flag icon  (32x32)"));
    // The button carries the same tag, 101, as the Add new word menu item.
    QCOMPARE(window->AddWordBtn->property("Tag").toInt(), 101);
    QCOMPARE(window->Header->Label1->property("Tag").toInt(), 110);
    QCOMPARE(window->Header->Label3->property("Tag").toInt(), 0);

    // The word boxes follow the window's edges.
    const int listWidth = window->Words->LangLB->width();
    const int panelWidth = window->Panel1->width();
    window->resize(window->width() + 100, window->height() + 50);
    QTRY_COMPARE(window->Words->LangLB->width(), listWidth + 100);
    QCOMPARE(window->Panel1->width(), panelWidth);
    // The index box's right edge stays 2 pixels inside the list's right edge.
    QCOMPARE(window->Words->WorIndexEdt->geometry().right(), window->Words->LangLB->geometry().right() - 2);
}

void TestMainWindow::menu_data() {
    // Each row gives the object name, the caption with '&' before the accelerator letter, the tag,
    // and the shortcut. An empty QKeySequence means the item has no shortcut.
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("tag");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("File1") << "File1"
                           << "&File" << 100 << QKeySequence();
    QTest::newRow("CreateNewLanguage1") << "CreateNewLanguage1"
                                        << "&Create new language" << 105 << QKeySequence("Ctrl+N");
    QTest::newRow("OpenLanguageFile1") << "OpenLanguageFile1"
                                       << "&Open language file" << 106 << QKeySequence("Ctrl+O");
    QTest::newRow("SaveToLanguageFilekpl1") << "SaveToLanguageFilekpl1"
                                            << "&Save to language file" << 107 << QKeySequence("Ctrl+S");
    QTest::newRow("SaveAsLanguageMI") << "SaveAsLanguageMI"
                                      << "S&ave language file as..." << 116 << QKeySequence("Ctrl+Shift+S");
    QTest::newRow("SaveAsDefaultLanguage1")
        << "SaveAsDefaultLanguage1"
        << "Sa&ve as default language" << 108 << QKeySequence("Ctrl+Alt+S");
    QTest::newRow("ExportConstantstoPascall1")
        << "ExportConstantstoPascall1"
        << "&Export constants to Pascal (*.pas)" << 109 << QKeySequence("Ctrl+P");
    QTest::newRow("ImportFromText1") << "ImportFromText1"
                                     << "&Import from text" << 126 << QKeySequence("Ctrl+I");
    QTest::newRow("ExportToText1") << "ExportToText1"
                                   << "E&xport to text (*.txt)" << 127 << QKeySequence("Ctrl+E");
    QTest::newRow("AddWordMI") << "AddWordMI"
                               << "&Add new word" << 101 << QKeySequence("Ctrl+W");
    QTest::newRow("DeleteWord1") << "DeleteWord1"
                                 << "&Delete word" << 102 << QKeySequence("Shift+Del");
    QTest::newRow("ChangeLanguage1") << "ChangeLanguage1"
                                     << "&Change language" << 104 << QKeySequence();
    QTest::newRow("Exit1") << "Exit1"
                           << "E&xit" << 103 << QKeySequence("Ctrl+Q");
}

void TestMainWindow::menu() {
    QFETCH(QString, item);
    QFETCH(QString, caption);
    QFETCH(int, tag);
    QFETCH(QKeySequence, shortcut);
    const QMap<QString, QAction*> items{{"File1", window->File1},
                                        {"CreateNewLanguage1", window->CreateNewLanguage1},
                                        {"OpenLanguageFile1", window->OpenLanguageFile1},
                                        {"SaveToLanguageFilekpl1", window->SaveToLanguageFilekpl1},
                                        {"SaveAsLanguageMI", window->SaveAsLanguageMI},
                                        {"SaveAsDefaultLanguage1", window->SaveAsDefaultLanguage1},
                                        {"ExportConstantstoPascall1", window->ExportConstantstoPascall1},
                                        {"ImportFromText1", window->ImportFromText1},
                                        {"ExportToText1", window->ExportToText1},
                                        {"AddWordMI", window->AddWordMI},
                                        {"DeleteWord1", window->DeleteWord1},
                                        {"ChangeLanguage1", window->ChangeLanguage1},
                                        {"Exit1", window->Exit1}};
    // QMap::value gives null for a name that is not in the table, so a misspelled row fails here
    // rather than crashing.
    QAction* action = items.value(item);
    QVERIFY(action);
    QCOMPARE(action->text(), caption);
    QCOMPARE(action->property("Tag").toInt(), tag);
    QCOMPARE(action->shortcut(), shortcut);
    const QList<QAction*> bar = window->menuBar()->actions();
    // Only these five items sit on the menu bar itself. Every other item is checked to be in the
    // File menu.
    const bool onTheBar = item == "File1" || item == "AddWordMI" || item == "DeleteWord1" ||
                          item == "ChangeLanguage1" || item == "Exit1";
    QCOMPARE(bar.contains(action), onTheBar);
    if (!onTheBar)
        QVERIFY(window->File1->menu()->actions().contains(action));
}

void TestMainWindow::dialogs() {
    // Filters are compared as exact strings in their "description|pattern" form.
    QCOMPARE(window->Files->OD.Filter, QStringLiteral("(-: Kestrilo :-) Language|*.kvlg;"));
    QCOMPARE(window->Files->OD.DefaultExtension, QStringLiteral(".kvlg"));
    QCOMPARE(window->Files->SD.FileName, QStringLiteral("MyLanguage"));
    QCOMPARE(window->Files->SD.DefaultExtension, QStringLiteral("*.kvlg"));
    QVERIFY(window->Files->SD.OverwritePrompt && window->Files->SD.PathMustExist);
    QCOMPARE(window->Header->OID.Filter, QStringLiteral("Icons (*.ico)|*.ico"));
    QCOMPARE(window->Header->SID.FileName, QStringLiteral("lang_icon"));
    QCOMPARE(window->Header->SID.DefaultExtension, QStringLiteral(".ico"));
    QCOMPARE(window->Files->SDP.Filter, QStringLiteral("Pascal Files|*.pas;"));
    QCOMPARE(window->Files->SDP.FileName, QStringLiteral("kvLangConstants"));
    QCOMPARE(window->Files->SDtxt.Filter, QStringLiteral("Text|*.txt;"));
    QCOMPARE(window->Files->SDtxt.FileName, QStringLiteral("MyLanguage.txt"));
    QCOMPARE(window->Files->ODtxt.Filter, QStringLiteral("Text (*.txt)|*.txt;"));
}

void TestMainWindow::roadOfOneEdit() {
    // The default file has IDs 100 to 102, and German.kvlg has 100 and 101, so the list has three
    // rows and row 2 has only a default word.
    writeLanguage("Default.kvlg", {{100, "File"}, {101, "Add new word"}, {102, "Delete word"}});
    writeLanguage("German.kvlg", {{100, "Datei"}, {101, "Wort"}});
    // The stored last path and file are where the open dialog starts, as the two checks after open
    // show.
    window->Files->LastOpenFilePath = dir.path() + u'/';
    window->Files->LastOpenFile = path("German.kvlg");
    open("German.kvlg");
    QCOMPARE(platform->FileDialogsShown.last().InitialDir, dir.path() + u'/');
    QCOMPARE(platform->FileDialogsShown.last().FileName, path("German.kvlg"));
    QCOMPARE(window->Header->LangNameEngEdt->text(), QStringLiteral("German.kvlg"));
    QCOMPARE(window->Words->LangLB->ItemsCount(), 3);
    QCOMPARE(rowItem(0), QStringLiteral("100=Datei"));
    QCOMPARE(rowSign(0), QStringLiteral("File"));
    QCOMPARE(window->Words->WordEdt->text(), QStringLiteral("Datei"));

    // y = 42 + 20 = 62 is inside row 1, the ID 101 row.
    QTest::mouseClick(window->Words->LangLB, Qt::LeftButton, {}, QPoint(40, 42 + 20));
    QCOMPARE(window->Words->LangLB->ItemIndex(), 1);
    QCOMPARE(window->Words->WordEdt->text(), QStringLiteral("Wort"));
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("101"));
    QCOMPARE(window->Words->DefWordEdt->text(), QStringLiteral("Add new word"));
    // Selecting a row loads the boxes but marks nothing as changed.
    QVERIFY(!window->UnsavedChanges);

    window->Words->WordEdt->setFocus();
    window->Words->WordEdt->end(false);
    // Typing at the end updates the row text at once, without Enter.
    QTest::keyClicks(window->Words->WordEdt, " neu");
    QCOMPARE(rowItem(1), QStringLiteral("101=Wort neu"));
    QVERIFY(window->UnsavedChanges);

    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // Ctrl+S saves to the opened file without a dialog. The only file dialog shown stays the one
    // from open.
    QTest::keyClick(window->Words->WordEdt, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(!window->UnsavedChanges);
    QVERIFY(platform->FileDialogsShown.size() == 1); // Save wrote in place
    TkvLanguage saved;
    QVERIFY(saved.LoadFromFile(path("German.kvlg")).Ok());
    QCOMPARE(saved.WordAt(1)->Text, QByteArray("Wort neu"));
    QCOMPARE(saved.EnglishName, QByteArray("German.kvlg"));
    QCOMPARE(window->Files->LastOpenFile, path("German.kvlg"));
}

void TestMainWindow::hexadecimalLanguageId() {
    // The window is given one word before the ID is set, so the saves below write a language with
    // content.
    window->Document->SetText(1, "x");
    // "0x1A" is read as hexadecimal 26, and the box keeps the text just as pasted.
    window->Header->LangIDEdt->setText(QStringLiteral("0x1A")); // pasted whole
    QCOMPARE(window->Header->LangIDEdt->text(), QStringLiteral("0x1A"));
    QCOMPARE(window->EditedLanguage.LangID, 26);
    platform->FileAnswers << path("h.kvlg");
    window->SaveAsLanguageMI->trigger();
    TkvLanguage saved;
    QVERIFY(saved.LoadFromFile(path("h.kvlg")).Ok());
    QCOMPARE(saved.LangID, 26);
    // A second, in-place save reads the same "0x1A" box again and still stores 26.
    window->SaveToLanguageFilekpl1->trigger();
    QVERIFY(saved.LoadFromFile(path("h.kvlg")).Ok());
    QCOMPARE(saved.LangID, 26);
}

// An encoding outside the list (the box shows none of it) is the file's, and a save keeps it whole.
void TestMainWindow::encodingOutsideTheList_data() {
    QTest::addColumn<qint32>("encoding");
    // The list has 19 rows, so 25 lies past it, 300 needs more than one byte, and -2 is negative.
    // None of them selects a row.
    QTest::newRow("past the list") << 25;
    QTest::newRow("past a byte") << 300;
    QTest::newRow("negative") << -2;
}

void TestMainWindow::encodingOutsideTheList() {
    QFETCH(qint32, encoding);
    writeLanguage("e.kvlg", {{1, "x"}}, encoding);
    open("e.kvlg");
    QCOMPARE(window->Header->EncodingCB->currentIndex(), -1);
    // Changing a word gives the save something to write. The encoding must come back unchanged
    // next to the new text.
    window->Document->SetText(1, "xy");
    window->SaveToLanguageFilekpl1->trigger();
    TkvLanguage saved;
    QVERIFY(saved.LoadFromFile(path("e.kvlg")).Ok());
    QCOMPARE(saved.Encoding, encoding);
    QCOMPARE(saved.WordAt(0)->Text, QByteArray("xy"));
}

void TestMainWindow::defaultOnlyRows() {
    // Default-only rows are shown only past the language's highest ID. With language IDs 10, 20
    // and 35, default 30 gets no row, while 40 and 50 do, which gives 5 rows.
    writeLanguage("Default.kvlg", {{10, "d10"}, {20, "d20"}, {30, "d30"}, {40, "d40"}, {50, "d50"}});
    writeLanguage("x.kvlg", {{10, "x10"}, {20, "x20"}, {35, "x35"}});
    open("x.kvlg");
    QCOMPARE(window->Words->LangLB->ItemsCount(), 5);
    QCOMPARE(rowItem(2), QStringLiteral("35=x35"));
    // ID 35 exists only in the language, so its row has an empty sign, and the default-word box is
    // empty too.
    QCOMPARE(rowSign(2), QString()); // no default word 35
    QCOMPARE(rowItem(3), QStringLiteral("40="));
    QCOMPARE(rowSign(3), QStringLiteral("d40"));
    QCOMPARE(rowItem(4), QStringLiteral("50="));
    QCOMPARE(rowSign(4), QStringLiteral("d50"));
    window->Words->LangLB->SetItemIndex(2);
    QCOMPARE(window->Words->DefWordEdt->text(), QString());
}

void TestMainWindow::clickOnDefaultOnlyRowOpensAddWord() {
    writeLanguage("Default.kvlg", {{10, "d10"}, {20, "d20"}, {30, "d30"}, {40, "d40"}, {50, "d50"}});
    writeLanguage("x.kvlg", {{10, "x10"}, {20, "x20"}, {35, "x35"}});
    open("x.kvlg");
    QString proposedId, proposedText;
    // The script only reads the proposals and does not press Add, so the dialog closes without
    // adding a word.
    platform->DialogScript = [&](QDialog&) {
        proposedId = addWordDialog->WordIndexEdt->text();
        proposedText = addWordDialog->WordEdt->text();
    };
    // y = 4 * 42 + 20 = 188 clicks row 4, the default-only ID 50.
    QTest::mouseClick(window->Words->LangLB, Qt::LeftButton, {}, QPoint(40, 4 * 42 + 20));
    QCOMPARE(platform->DialogsShown, 1);
    QCOMPARE(window->Words->LangLB->ItemIndex(), 2);
    // The proposed ID is 36, one past the language's highest ID of 35. The proposed text is d40,
    // the first default-only word, not the d50 of the row clicked. The selection returns to row 2,
    // and focus goes to the Add new word button.
    QCOMPARE(proposedId, QStringLiteral("36"));
    QCOMPARE(proposedText, QStringLiteral("d40"));
    QCOMPARE(window->Words->WordEdt->text(), QStringLiteral("x35"));
    QCOMPARE(window->focusWidget(), window->AddWordBtn);
}

void TestMainWindow::addWordProposals_data() {
    QTest::addColumn<bool>("withDefault");
    QTest::addColumn<bool>("withWords");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("text");
    // Expected proposals for three starting states. With no words and no default table, the dialog
    // proposes ID 100 and "Not". A single word at ID 4294967295 gives 0, the quint32 value one
    // past it wraps to. A default word 1 with no language words gives ID 100 and text d1.
    QTest::newRow("empty everywhere") << false << false << "100"
                                      << "Not";
    QTest::newRow("words only") << false << true << "0"
                                << "max";
    QTest::newRow("default past the words") << true << false << "100"
                                            << "d1";
}

void TestMainWindow::addWordProposals() {
    QFETCH(bool, withDefault);
    QFETCH(bool, withWords);
    QFETCH(QString, id);
    QFETCH(QString, text);
    if (withDefault) {
        writeLanguage("Default.kvlg", {{1, "d1"}});
        // The default table is loaded straight into the language rather than by opening a file.
        window->EditedLanguage.LoadDefaultTable(path("Default.kvlg"));
    }
    if (withWords)
        window->Document->SetText(4294967295u, "max");
    QString proposedId, proposedText;
    platform->DialogScript = [&](QDialog&) {
        proposedId = addWordDialog->WordIndexEdt->text();
        proposedText = addWordDialog->WordEdt->text();
    };
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    // The shortcut is sent to the window, not to a box, once the window is active.
    QTest::keyClick(window, Qt::Key_W, Qt::ControlModifier);
    QCOMPARE(platform->DialogsShown, 1);
    QCOMPARE(proposedId, id);
    QCOMPARE(proposedText, text);
    // The script adds nothing, so the count is the starting one: 1 with the max word, else 0.
    QCOMPARE(window->EditedLanguage.Count(), withWords ? 1u : 0u); // closed without adding
}

void TestMainWindow::enterAndArrowsInTheBoxes() {
    writeLanguage("l.kvlg", {{1, "one"}, {2, "two"}, {3, "three"}});
    open("l.kvlg");
    window->Words->LangLB->setFocus();
    // Enter in the list moves focus to the word box.
    QTest::keyClick(window->Words->LangLB, Qt::Key_Return);
    QVERIFY(window->Words->WordEdt->hasFocus());

    // Up on row 0 stays on row 0. Down then moves to row 1 and leaves focus in the box, which now
    // shows "two".
    QTest::keyClick(window->Words->WordEdt, Qt::Key_Up);
    QCOMPARE(window->Words->LangLB->ItemIndex(), 0);
    QTest::keyClick(window->Words->WordEdt, Qt::Key_Down);
    QCOMPARE(window->Words->LangLB->ItemIndex(), 1);
    QVERIFY(window->Words->WordEdt->hasFocus());
    QCOMPARE(window->Words->WordEdt->text(), QStringLiteral("two"));

    QVERIFY(!window->UnsavedChanges);
    // Enter commits the word, which marks the language changed even though the text is unchanged.
    // It then moves to the next row and focuses the list.
    QTest::keyClick(window->Words->WordEdt, Qt::Key_Return);
    QVERIFY(window->UnsavedChanges);
    QCOMPARE(window->Words->LangLB->ItemIndex(), 2);
    QVERIFY(window->Words->LangLB->hasFocus());
    window->Words->WordEdt->setFocus();
    // On the last row, Enter stays on that row.
    QTest::keyClick(window->Words->WordEdt, Qt::Key_Return);
    QCOMPARE(window->Words->LangLB->ItemIndex(), 2); // stays on the last row
}

void TestMainWindow::deleteWord() {
    writeLanguage("l.kvlg", {{1, "one"}, {2, "two"}, {3, "three"}});
    open("l.kvlg");
    window->Words->LangLB->SetItemIndex(1);
    // Deleting row 1 leaves "one" and "three". The boxes then show "three", which now fills row 1.
    window->DeleteWordBtn->click();
    QVERIFY(window->UnsavedChanges);
    QCOMPARE(window->Words->LangLB->ItemsCount(), 2);
    QCOMPARE(window->Words->WordEdt->text(),
             QStringLiteral("three")); // the boxes show the word now in that row
    typeInto(window->Words->WordEdt, "THREE");
    QCOMPARE(window->EditedLanguage.WordAt(1)->Text, QByteArray("THREE"));
    QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray("one"));

    // Two more deletes empty the list, and a third on the empty list removes nothing.
    window->DeleteWord1->trigger();
    window->DeleteWord1->trigger();
    QCOMPARE(window->Words->LangLB->ItemsCount(), 0);
    window->DeleteWord1->trigger(); // nothing left to delete
    QCOMPARE(window->EditedLanguage.Count(), 0u);
}

void TestMainWindow::openOfDamagedFileChangesNothing() {
    writeLanguage("Default.kvlg", {{1, "d1"}, {2, "d2"}});
    writeLanguage("good.kvlg", {{1, "one"}});
    open("good.kvlg");
    QDir(dir.path()).mkdir("other");
    // The other directory has its own default file. DefaultCount staying 2 below shows that the
    // failed open did not load it.
    writeLanguage("other/Default.kvlg", {{7, "seven"}});
    writeFile(path("other/bad.kvlg"), "KLGF\1\0\0\0 damaged");
    // An unsaved header edit shows whether the failed open replaced the window's state.
    typeInto(window->Header->LangNameEngEdt, "Unsaved edit");
    open("other/bad.kvlg");
    QCOMPARE(platform->Errors.size(), 1);
    QVERIFY(platform->Errors.first().startsWith(QStringLiteral("Cannot open file \"")));
    QCOMPARE(window->Header->LangNameEngEdt->text(), QStringLiteral("Unsaved edit"));
    QCOMPARE(window->Files->LastOpenFile, path("good.kvlg"));
    // The rows are still good.kvlg's word 1 plus default-only word 2.
    QCOMPARE(window->Words->LangLB->ItemsCount(), 2);
    QCOMPARE(window->EditedLanguage.DefaultCount(), 2u);
}

void TestMainWindow::flagFollowsTheOpenedFile() {
    // The fourth argument stores tinyIcon() as the file's flag, and an in-place save writes it
    // back unchanged.
    writeLanguage("flag.kvlg", {{1, "x"}}, 0, tinyIcon());
    writeLanguage("plain.kvlg", {{1, "x"}});
    open("flag.kvlg");
    window->SaveToLanguageFilekpl1->trigger();
    QCOMPARE(iconOf(path("flag.kvlg")), tinyIcon());
    // Opening a file without a flag clears the image. The save then writes no icon, so the earlier
    // file's flag does not carry over.
    open("plain.kvlg");
    QVERIFY(window->Header->LangImg->pixmap().isNull());
    window->SaveToLanguageFilekpl1->trigger();
    QCOMPARE(iconOf(path("plain.kvlg")), QByteArray());
}

void TestMainWindow::textsUseTheLanguagesCharacterSet() {
    writeLanguage("Default.kvlg", {{1, "File"}, {2, "Edit"}});
    // The test expects word 1 to read as the Cyrillic text checked below in encoding 16. Word 2 is
    // the row whose bytes are kept as stored.
    writeLanguage("ru.kvlg", {{1, "\xD4\xE0\xE9\xEB"}, {2, "\x98\xFF"}}, 16);
    open("ru.kvlg");
    QCOMPARE(rowItem(0), QString::fromUtf8("1=Файл"));
    QCOMPARE(window->Words->WordEdt->text(), QString::fromUtf8("Файл"));
    typeInto(window->Words->WordEdt, QString::fromUtf8("Файлы"));
    // The one added character is stored as one more byte after the original four.
    QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray("\xD4\xE0\xE9\xEB\xFB"));
    const int beeps = platform->Beeps;
    // A character the set cannot store beeps, and both the box text and the stored bytes stay as
    // they were.
    typeText(window->Words->WordEdt, QString::fromUtf8("語"));
    QCOMPARE(platform->Beeps, beeps + 1);
    QCOMPARE(window->Words->WordEdt->text(), QString::fromUtf8("Файлы"));
    QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray("\xD4\xE0\xE9\xEB\xFB"));

    window->Words->LangLB->SetItemIndex(1); // a word whose bytes do not all decode is shown, not rewritten
    window->SaveToLanguageFilekpl1->trigger();
    TkvLanguage saved;
    QVERIFY(saved.LoadFromFile(path("ru.kvlg")).Ok());
    QCOMPARE(saved.WordAt(1)->Text, QByteArray("\x98\xFF"));
    QCOMPARE(saved.Encoding, 16);
}

void TestMainWindow::clipboardBoxes() {
    writeLanguage("Default.kvlg", {{5, "default five"}});
    writeLanguage("c.kvlg", {{5, "five"}});
    open("c.kvlg");
    // A click on the default-word box copies its text to the platform clipboard and selects it. A
    // click on the index box copies the ID, "5".
    QTest::mouseClick(window->Words->DefWordEdt, Qt::LeftButton);
    QCOMPARE(platform->Clipboard, QStringLiteral("default five"));
    QCOMPARE(window->Words->DefWordEdt->selectedText(), QStringLiteral("default five"));
    QTest::mouseClick(window->Words->WorIndexEdt, Qt::LeftButton);
    QCOMPARE(platform->Clipboard, QStringLiteral("5"));
}

void TestMainWindow::changeLanguageNeedsLanguages() {
    int shown = 0;
    // Both hooks are replaceable function members of the window. The menu item shows the dialog
    // only when HasInterfaceLanguages returns true, so the counter goes from 0 to 1.
    window->ShowChangeLanguageDialog = [&shown] { ++shown; };
    window->HasInterfaceLanguages = [] { return false; };
    window->ChangeLanguage1->trigger();
    QCOMPARE(shown, 0);
    window->HasInterfaceLanguages = [] { return true; };
    window->ChangeLanguage1->trigger();
    QCOMPARE(shown, 1);
}

// QTEST_MAIN runs every private slot, with init before and cleanup after each one.
QTEST_MAIN(TestMainWindow)
#include "tst_main_window.moc"
