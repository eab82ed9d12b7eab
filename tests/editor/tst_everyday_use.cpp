/*
 * Drives the editor window through a scripted platform that records file dialogs, questions,
 * errors, beeps and shown dialogs, and checks everyday editing from the outside. Covered are bytes
 * kept on save, long words, Delete and shortcuts, refused input and its status-bar message, the
 * Pascal export report, recent files, drops and accessibility. Each test gets a fresh window from
 * init and loses it in cleanup, so no state passes between tests. Files are written into the
 * fixture's directory with writeLanguage and opened with open. The widgets are then driven with
 * QTest key and mouse events, and results are read back from EditedLanguage or from a saved file
 * reloaded with TkvLanguage::LoadFromFile.
 */
#include "AddWordFrmU.h"
#include "kvFileCommands.h"
#include "kvFindBar.h"
#include "kvHeaderPanel.h"
#include "kvListBox.h"
#include "kvRecentFiles.h"
#include "kvStatisticsLabel.h"
#include "kvTestFiles.h"
#include "kvUpDown.h"
#include "kvWindowFixture.h"
#include "kvWordPanel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QToolButton>
#include <QWindow>
#include <QtTest>
#include <map>

using namespace kvtest;

namespace {

// Bytes that the character set of the encoding does not read back as they are: a byte that is no
// character of the set, or a lead byte with nothing after it; plain bytes where the set reads every byte.
QByteArray bytesThatDoNotDecode(int encoding) {
    // A string whose Decode-then-Encode round trip differs from it cannot be rebuilt from its
    // decoded text. The test below needs such a string to show that untouched texts are written
    // back from their stored bytes.
    const TkvTextCodec codec(encoding);
    // Single high bytes are tried first. The first one whose lone round trip fails is returned
    // with " ab" after it.
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const QByteArray bytes(1, char(byte));
        if (codec.Encode(codec.Decode(bytes)) != bytes)
            return bytes + " ab";
    }
    // This is reached only when every high byte survives alone. Each high byte is then tried with
    // " ab" after it, and the whole string is returned as soon as its round trip fails.
    for (int lead = 0x80; lead <= 0xFF; ++lead) {
        const QByteArray bytes = QByteArray(1, char(lead)) + " ab";
        if (codec.Encode(codec.Decode(bytes)) != bytes)
            return bytes;
    }
    // "\x81 ab" is exactly the lead 0x81 case of the loop above, which passed. So for such a set
    // this string round-trips, and the test only checks that ordinary bytes are kept.
    return "\x81 ab";
}

} // namespace

// What a translator meets in a day's work: the save question, words and header texts that keep their
// bytes, long words, Delete, shortcuts, and what refused input says.
class TestEverydayUse : public QObject, TkvWindowFixture {
    Q_OBJECT

private slots:
    void init() { StartWindow(); }
    void cleanup() { StopWindow(); }
    void untouchedTextsKeepTheirBytes_data();
    void untouchedTextsKeepTheirBytes();
    void longWordsAreNotCut();
    void deleteNeverOpensTheAddWordDialog();
    void menuShortcutsWinOverTheBoxes_data();
    void menuShortcutsWinOverTheBoxes();
    void encodingBoxTakesOnlyItsRows();
    void spinnersStepFromLargeValues_data();
    void spinnersStepFromLargeValues();
    void everyButtonHasTheHandCursor();
    void refusedCharacterLeavesTheBoxAsItWas();
    void refusedNumberSaysWhy();
    void pascalExportReportsWhatItLeftOut();
    void openOfAFifoIsRefused();
    void titleNamesTheFileAndItsChanges();
    void recentFiles();
    void droppedLanguageFileOpens_data();
    void droppedLanguageFileOpens();
    void assistiveTechnologyReadsTheWindow();

private:
};

// One row per encoding number, from 0 to EncodingCount - 1. The row name carries both the number
// and the encoding's name, so a failure points at the character set.
void TestEverydayUse::untouchedTextsKeepTheirBytes_data() {
    QTest::addColumn<int>("encoding");
    for (int encoding = 0; encoding < EncodingCount; ++encoding)
        QTest::addRow("%d %s", encoding, qPrintable(EncodingName(encoding))) << encoding;
}

void TestEverydayUse::untouchedTextsKeepTheirBytes() {
    QFETCH(int, encoding);
    // The same hard-to-decode bytes go into word 1 and into all four header texts, so each place
    // that stores text is checked with one input.
    const QByteArray bytes = bytesThatDoNotDecode(encoding);
    TkvLanguage language = languageWith({{1, bytes}, {2, "two"}});
    language.Encoding = encoding;
    language.EnglishName = bytes;
    language.NationalName = bytes;
    language.Author = bytes;
    language.Comments = bytes;
    writeLanguage("l.kvlg", language);
    open("l.kvlg");

    window->Words->WordEdt->setFocus();
    // Enter commits the word box without any typing. The saved bytes are compared with the
    // originals below, so committing an unchanged box must not re-encode the decoded text.
    QTest::keyClick(window->Words->WordEdt, Qt::Key_Return); // Enter on the untouched word
    // FileAnswers queues the path that the scripted Save As dialog returns. Without it, the save
    // would get no file name.
    platform->FileAnswers << path("saved.kvlg");
    window->SaveAsLanguageMI->trigger();
    // An empty Errors list means the save reported nothing. The reload below then checks the file
    // itself.
    QVERIFY(platform->Errors.isEmpty());

    TkvLanguage saved;
    // Every field is compared byte for byte, not as decoded text, since a decoded comparison could
    // hide a changed byte.
    QVERIFY(saved.LoadFromFile(path("saved.kvlg")).Ok());
    QCOMPARE(saved.WordAt(0)->Text, bytes);
    QCOMPARE(saved.EnglishName, bytes);
    QCOMPARE(saved.NationalName, bytes);
    QCOMPARE(saved.Author, bytes);
    QCOMPARE(saved.Comments, bytes);
}

void TestEverydayUse::longWordsAreNotCut() {
    // Ten digits repeated 4000 times give 40000 bytes. That is the length the word box is checked
    // to hold in full on the next line.
    const QByteArray longWord = QByteArray("0123456789").repeated(4000);
    writeLanguage("l.kvlg", languageWith({{1, longWord}, {2, "two"}}));
    open("l.kvlg");
    QCOMPARE(window->Words->WordEdt->text().size(), 40000);
    window->Words->WordEdt->setFocus();
    // Committing the unchanged long box must give back the same 40000 bytes.
    QTest::keyClick(window->Words->WordEdt, Qt::Key_Return);
    QCOMPARE(window->EditedLanguage.WordAt(0)->Text, longWord);

    // Row 0 is selected again so that the boxes reload word 1. The cursor is then put at the end,
    // where the typed "x" is appended to make 40001 bytes.
    window->Words->LangLB->SetItemIndex(0);
    window->Words->WordEdt->setFocus();
    window->Words->WordEdt->end(false);
    QTest::keyClick(window->Words->WordEdt, Qt::Key_X);
    QCOMPARE(window->EditedLanguage.WordAt(0)->Text, longWord + "x");

    // The add-word dialog's box takes a long word as well.
    platform->DialogScript = [&longWord](QDialog& dialog) {
        // The script runs when the add-word dialog is shown. The cast relies on that dialog being
        // a TAddWordFrm.
        auto& addWord = static_cast<TAddWordFrm&>(dialog);
        // IDs 1 and 2 already exist, so ID 9 becomes the third word, index 2, which is where the
        // check below reads it.
        addWord.WordIndexEdt->setText("9");
        addWord.WordEdt->setText(QString::fromLatin1(longWord));
        addWord.AddWordDlgBtn->click();
    };
    window->AddWordBtn->click();
    QCOMPARE(window->EditedLanguage.WordAt(2)->Text, longWord);
}

void TestEverydayUse::deleteNeverOpensTheAddWordDialog() {
    // The default file holds words 3 and 4, which l.kvlg lacks, so the list also shows rows that
    // have only a default word. Delete must still act on language words alone and must not open
    // the add-word dialog.
    writeLanguage("Default.kvlg", languageWith({{1, "d1"}, {2, "d2"}, {3, "d3"}, {4, "d4"}}));
    writeLanguage("l.kvlg", languageWith({{1, "one"}, {2, "two"}}));
    open("l.kvlg");
    window->Words->LangLB->SetItemIndex(1);
    window->Words->LangLB->setFocus();
    // Shift+Del on row 1 removes word 2. The selection then falls back to row 0, and the boxes
    // show "one".
    QTest::keyClick(window->Words->LangLB, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(window->EditedLanguage.Count(), 1u);
    QCOMPARE(platform->DialogsShown, 0);
    QCOMPARE(window->Words->LangLB->ItemIndex(), 0);
    QCOMPARE(window->Words->WordEdt->text(), QStringLiteral("one"));

    // The second Shift+Del removes the last word of the language. The boxes are cleared rather
    // than left showing the deleted word.
    QTest::keyClick(window->Words->LangLB, Qt::Key_Delete, Qt::ShiftModifier);
    QCOMPARE(window->EditedLanguage.Count(), 0u);
    QCOMPARE(platform->DialogsShown, 0);
    QCOMPARE(window->Words->WordEdt->text(), QString()); // the deleted word is not shown any more
    QCOMPARE(window->Words->WorIndexEdt->text(), QString());
}

// Each row names a box by its object name, the key and modifiers to press, and the command
// expected to run instead of the box's own handling.
void TestEverydayUse::menuShortcutsWinOverTheBoxes_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("command");
    // The modifiers are kept as int because the data column is int. They are turned back into
    // Qt::KeyboardModifiers when pressed.
    const int shift = int(Qt::ShiftModifier);
    const int control = int(Qt::ControlModifier);
    // Shift+Del is also Cut in a line edit on many platforms. The check after the key press shows
    // whether the menu's Delete word won or the box cut its text.
    QTest::newRow("Shift+Del in the word box") << "WordEdt" << int(Qt::Key_Delete) << shift << "delete";
    QTest::newRow("Shift+Del in the search box") << "FindEdt" << int(Qt::Key_Delete) << shift << "delete";
    QTest::newRow("Ctrl+E in the word box") << "WordEdt" << int(Qt::Key_E) << control << "export";
    QTest::newRow("Ctrl+E in the author box") << "AutorEdt" << int(Qt::Key_E) << control << "export";
    QTest::newRow("Ctrl+W in the comments box") << "WWWEdt" << int(Qt::Key_W) << control << "add";
}

void TestEverydayUse::menuShortcutsWinOverTheBoxes() {
    QFETCH(QString, box);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, command);
    writeLanguage("l.kvlg", languageWith({{1, "one"}, {2, "two"}}));
    open("l.kvlg");
    // Maps the row's box name to the widget, so each data row can name its box as a plain string.
    const std::map<QString, QLineEdit*> boxes{{"WordEdt", window->Words->WordEdt},
                                              {"FindEdt", window->Find->FindEdt},
                                              {"AutorEdt", window->Header->AutorEdt},
                                              {"WWWEdt", window->Header->WWWEdt}};
    QLineEdit* edit = boxes.at(box);
    // Window shortcuts reach the menu only while the window is active. The test therefore waits
    // for activation before pressing the key.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    edit->setFocus();
    // The whole text is selected so that a key taken by the box itself would cut or replace it.
    // The final check, that word 0 is not empty, would then fail.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    if (command == "delete") {
        // Row 0 was selected after open, so deleting it leaves only word 2, "two", at index 0.
        QCOMPARE(window->EditedLanguage.Count(), 1u);
        QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray("two")); // not emptied by a cut
    } else if (command == "export") {
        // Two file dialogs have been shown: one from open and one from Export to text. The second
        // opens with the export dialog's designed file name.
        QCOMPARE(platform->FileDialogsShown.size(), 2); // Open, then Export to text
        QCOMPARE(platform->FileDialogsShown.last().FileName, QStringLiteral("MyLanguage.txt"));
    } else {
        // Ctrl+W opens the add-word dialog. DialogsShown counts only such dialogs and not file
        // dialogs, so it is 1 here.
        QCOMPARE(platform->DialogsShown, 1);
    }
    QCOMPARE(window->EditedLanguage.WordAt(0)->Text.isEmpty(), false);
}

void TestEverydayUse::encodingBoxTakesOnlyItsRows() {
    writeLanguage("l.kvlg", languageWith({{1, "one"}}));
    open("l.kvlg");
    QComboBox* box = window->Header->EncodingCB;
    box->setFocus();
    box->lineEdit()->selectAll();
    // "Klingon" is no row of the box. After Enter the box has neither gained a row nor left row 0,
    // and the saved file keeps encoding 0.
    QTest::keyClicks(box->lineEdit(), "Klingon");
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    QCOMPARE(box->count(), EncodingCount);
    QCOMPARE(box->currentIndex(), 0);
    platform->FileAnswers << path("saved.kvlg");
    window->SaveAsLanguageMI->trigger();
    TkvLanguage saved;
    QVERIFY(saved.LoadFromFile(path("saved.kvlg")).Ok());
    QCOMPARE(saved.Encoding, 0);
}

void TestEverydayUse::spinnersStepFromLargeValues_data() {
    QTest::addColumn<QString>("before");
    // Worked cases: any value above 32767 is first held at 32767. From 4294967295, Up gives 32767
    // and Down gives 32766, and from 2147483648 Down gives 32766. Up from 41 gives 42, and Down
    // from 0 stays at 0.
    QTest::addColumn<int>("button"); // 0 up, 1 down
    QTest::addColumn<QString>("after");
    QTest::newRow("largest unsigned, up") << "4294967295" << 0 << "32767";
    QTest::newRow("largest unsigned, down") << "4294967295" << 1 << "32766";
    QTest::newRow("past the signed range, down") << "2147483648" << 1 << "32766";
    QTest::newRow("inside, up") << "41" << 0 << "42";
    QTest::newRow("bottom, down") << "0" << 1 << "0";
}

void TestEverydayUse::spinnersStepFromLargeValues() {
    QFETCH(QString, before);
    QFETCH(int, button);
    QFETCH(QString, after);
    // The same data row is run on both header pairs, the version box with UpDown1 and the ID box
    // with UpDown2.
    for (const auto& [edit, spinner] : {std::pair{window->Header->LangVerEdt, window->Header->UpDown1},
                                        std::pair{window->Header->LangIDEdt, window->Header->UpDown2}}) {
        edit->setText(before);
        // The spinner's two tool buttons are its arrows. Index 0 is clicked for up and index 1 for
        // down, matching the data column.
        const QList<QToolButton*> arrows = spinner->findChildren<QToolButton*>();
        QCOMPARE(arrows.size(), 2);
        QTest::mouseClick(arrows[button], Qt::LeftButton);
        QCOMPARE(edit->text(), after);
    }
}

void TestEverydayUse::everyButtonHasTheHandCursor() {
    int buttons = 0;
    for (const QPushButton* button : window->findChildren<QPushButton*>()) {
        // Only buttons whose top-level window is the main window are counted. Buttons that belong
        // to a separate top-level widget are skipped.
        if (button->window() != window)
            continue;
        QVERIFY2(button->cursor().shape() == Qt::PointingHandCursor, qPrintable(button->text()));
        ++buttons;
    }
    QCOMPARE(buttons, 5); // Generate GUID, the two flag buttons, Add new word, Delete word
}

void TestEverydayUse::refusedCharacterLeavesTheBoxAsItWas() {
    TkvLanguage language = languageWith({{1, "one"}});
    // "old" is the starting text that the selection covers, so the first accepted character
    // replaces it.
    language.Encoding = 15; // Windows-1250 has no Greek
    language.Comments = "old";
    writeLanguage("l.kvlg", language);
    open("l.kvlg");
    QLineEdit* box = window->Header->WWWEdt;
    box->setFocus();
    box->selectAll();
    // typeText sends the characters one by one. 'Ω' is refused with a beep and a status message,
    // and "mega" is then typed over the selection that is still in place.
    typeText(box, QString::fromUtf8("Ωmega"));
    QCOMPARE(box->text(), QStringLiteral("mega")); // the selection was still there for "m"
    QCOMPARE(platform->Beeps, 1);
    QCOMPARE(window->statusBar()->currentMessage(),
             QString::fromUtf8("'Ω' cannot be stored in Windows-1250"));

    // With the cursor inside the text, a refused character changes neither the text nor the cursor
    // position, but still beeps a second time.
    box->setCursorPosition(2);
    typeText(box, QString::fromUtf8("日"));
    QCOMPARE(box->text(), QStringLiteral("mega"));
    QCOMPARE(box->cursorPosition(), 2);
    QCOMPARE(platform->Beeps, 2);
}

void TestEverydayUse::refusedNumberSaysWhy() {
    // On a fresh window the version box holds "1". A non-digit typed over the selection is
    // refused, and the box keeps "1".
    window->Header->LangVerEdt->setFocus();
    window->Header->LangVerEdt->selectAll();
    QTest::keyClicks(window->Header->LangVerEdt, "x");
    QCOMPARE(window->Header->LangVerEdt->text(), QStringLiteral("1"));
    // The message gives the accepted range 0 to 4294967295, the full unsigned 32-bit range.
    QCOMPARE(window->statusBar()->currentMessage(), QStringLiteral("'x' is no number from 0 to 4294967295"));
}

void TestEverydayUse::pascalExportReportsWhatItLeftOut() {
    // The expected report counts the four words as follows: 2 written, word 4 with its
    // 31-character name left out as longer than 30, and word 2 left out because its name repeats
    // an earlier one.
    TkvLanguage language =
        languageWith({{1, "\x93\xFA\x96\x7B"}, {2, "\x8C\xEA"}, {3, "Open"}, {4, QByteArray(31, 'x')}});
    language.Encoding = 3;
    writeLanguage("ja.kvlg", language);
    open("ja.kvlg");
    platform->FileAnswers << path("ja-JP.pas");
    window->ExportConstantstoPascall1->trigger();
    // The unit file is written even though its name is refused as a Pascal unit name. That refusal
    // only adds a line to the report.
    QVERIFY(QFile::exists(path("ja-JP.pas")));
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("Constants exported: 2. Words left out (names longer than 30 characters): 1. "
                            "Words left out (their names repeat earlier ones): 1 (IDs 2). "
                            "\"ja-JP\" is no valid Pascal unit name: name the file ja_JP.pas"));
}

void TestEverydayUse::openOfAFifoIsRefused() {
#if defined(Q_OS_UNIX)
    // mkfifo returns 0 when it has made the FIFO in the test directory.
    QCOMPARE(QProcess::execute("mkfifo", {path("fifo.kvlg")}), 0);
    open("fifo.kvlg"); // opening the FIFO would wait here for ever
    // Exactly one error is recorded, and it names the full path of the FIFO.
    QCOMPARE(
        platform->Errors,
        QStringList{
            QStringLiteral("Cannot open file \"%1\". It is not a regular file.").arg(path("fifo.kvlg"))});
#else
    QSKIP("FIFOs are POSIX");
#endif
}

void TestEverydayUse::titleNamesTheFileAndItsChanges() {
    // A fresh window has no file, and its file path reads "Untitled".
    QCOMPARE(window->windowFilePath(), QStringLiteral("Untitled"));
    writeLanguage("de.kvlg", languageWith({{1, "one"}}));
    open("de.kvlg");
    // The title keeps Qt's "[*]" placeholder. Qt shows a '*' in its place on the platform window
    // only while the window is marked modified.
    QCOMPARE(window->windowTitle(), QStringLiteral("de.kvlg[*]"));
    QVERIFY(!window->isWindowModified());
    typeText(window->Words->WordEdt, "x");
    QVERIFY(window->isWindowModified());
    QCOMPARE(window->windowHandle()->title(), QStringLiteral("de.kvlg*"));
    platform->FileAnswers << path("en.kvlg");
    // Save As renames the window to the new file and clears the modified mark.
    window->SaveAsLanguageMI->trigger();
    QCOMPARE(window->windowTitle(), QStringLiteral("en.kvlg[*]"));
    QVERIFY(!window->isWindowModified());
    window->CreateNewLanguage1->trigger();
    QCOMPARE(window->windowFilePath(), QStringLiteral("Untitled"));
}

void TestEverydayUse::recentFiles() {
    // Ten files are opened one after another, l0 first and l9 last.
    for (int i = 0; i < 10; ++i) {
        writeLanguage(QStringLiteral("l%1.kvlg").arg(i), languageWith({{1, QByteArray::number(i)}}));
        open(QStringLiteral("l%1.kvlg").arg(i));
    }
    QStringList expected;
    // The list keeps only eight entries, so it holds l9 down to l2; l1 and l0 have dropped off.
    for (int i = 9; i >= 2; --i)
        expected << path(QStringLiteral("l%1.kvlg").arg(i));
    QCOMPARE(window->Files->RecentFiles->Files(), expected); // the eight most recent, the latest first

    // Opening from the list asks the save question first; a file that no longer opens leaves the list.
    window->UnsavedChanges = true;
    platform->Answers << TkvAnswer::Cancel;
    // expected[3] is l6.
    window->Files->RecentFiles->OnOpen(expected[3]);
    QCOMPARE(platform->Questions.size(), 1);
    QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray("9"));
    // No discards the changes, so l6 opens and moves to the front of the list.
    platform->Answers << TkvAnswer::No;
    window->Files->RecentFiles->OnOpen(expected[3]);
    QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray("6"));
    QCOMPARE(window->Files->RecentFiles->Files().first(), expected[3]);
    // expected[0] is l9. Once its file is deleted, opening it reports one error and removes its
    // entry.
    QFile::remove(expected[0]);
    window->Files->RecentFiles->OnOpen(expected[0]);
    QCOMPARE(platform->Errors.size(), 1);
    QVERIFY(!window->Files->RecentFiles->Files().contains(expected[0]));
    window->Files->RecentFiles->ClearAction()->trigger();
    QVERIFY(window->Files->RecentFiles->Files().isEmpty());
}

// The extension is matched without regard to case. A drop of two files is refused even when both
// are language files.
void TestEverydayUse::droppedLanguageFileOpens_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("a language file") << QStringList{"drop.kvlg"} << true;
    QTest::newRow("upper-case extension") << QStringList{"DROP.KVLG"} << true;
    QTest::newRow("a text file") << QStringList{"drop.txt"} << false;
    QTest::newRow("two language files") << QStringList{"drop.kvlg", "other.kvlg"} << false;
}

void TestEverydayUse::droppedLanguageFileOpens() {
    QFETCH(QStringList, names);
    QFETCH(bool, accepted);
    QList<QUrl> urls;
    for (const QString& name : names) {
        // Each dropped file holds the single word 7, "dropped", so an accepted drop shows in both
        // the word count and the word box.
        writeLanguage(name, languageWith({{7, "dropped"}}));
        urls << QUrl::fromLocalFile(path(name));
    }
    QMimeData data;
    data.setUrls(urls);
    // Dropped on a box, which would otherwise take the file's name as text.
    QWidget* target = window->Words->WordEdt;
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QCOMPARE(enter.isAccepted(), accepted);
    // The drop is sent even when the enter event was refused. The final checks then show that no
    // file opened and the box took no file name as text.
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCoreApplication::processEvents(); // the file opens once the drop has ended
    QCOMPARE(window->EditedLanguage.Count(), accepted ? 1u : 0u);
    QCOMPARE(window->Words->WordEdt->text(), accepted ? QStringLiteral("dropped") : QString());
}

void TestEverydayUse::assistiveTechnologyReadsTheWindow() {
    // The default file has three words and de.kvlg two, so the list shows three rows, the third
    // with no word of the language.
    writeLanguage("Default.kvlg", languageWith({{1, "File"}, {2, "Edit"}, {3, "View"}}));
    writeLanguage("de.kvlg", languageWith({{1, "Datei"}, {2, "Bearbeiten"}}));
    open("de.kvlg");
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(window->Words->LangLB);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 3 + 1); // three rows, then the scroll bar
    // Child 1 is the second row. Its name is "ID=word", and its description is the default word.
    QAccessibleInterface* row = list->child(1);
    QCOMPARE(row->role(), QAccessible::ListItem);
    QCOMPARE(row->text(QAccessible::Name), QStringLiteral("2=Bearbeiten"));
    QCOMPARE(row->text(QAccessible::Description), QStringLiteral("Edit"));
    QCOMPARE(list->indexOfChild(row), 1);
    QCOMPARE(list->child(2)->text(QAccessible::Name), QStringLiteral("3=")); // a word the language lacks
    QCOMPARE(list->child(2)->text(QAccessible::Description),
             QStringLiteral("View \u2014 ") + EnglishProgramText(TkvText::MissingWord)); // and says so
    // After open, row 0 is selected.
    QVERIFY(list->child(0)->state().selected);

    window->Words->LangLB->setFocus();
    // Down moves both the selection and the accessible focus child from row 0 to row 1.
    QTest::keyClick(window->Words->LangLB, Qt::Key_Down);
    QVERIFY(row->state().selected);
    QVERIFY(!list->child(0)->state().selected);
    QCOMPARE(list->focusChild(), row);

    // The scroll bar comes after the three rows, so it is child 3.
    QAccessibleInterface* bar = list->child(3);
    QCOMPARE(bar->role(), QAccessible::ScrollBar);
    QVERIFY(bar->valueInterface());
    QCOMPARE(bar->valueInterface()->minimumValue().toInt(), 0);

    // Boxes are named by their labels, and the three word boxes by names of their own.
    QCOMPARE(QAccessible::queryAccessibleInterface(window->Header->AutorEdt)->text(QAccessible::Name),
             QStringLiteral("Author:"));
    QCOMPARE(QAccessible::queryAccessibleInterface(window->Words->WordEdt)->text(QAccessible::Name),
             QStringLiteral("Word"));
    QCOMPARE(QAccessible::queryAccessibleInterface(window->Words->DefWordEdt)->text(QAccessible::Name),
             QStringLiteral("Default word"));

    // Every control a user can reach or read has a name.
    for (QWidget* control : window->findChildren<QWidget*>()) {
        const bool named = qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
                           qobject_cast<QComboBox*>(control) || qobject_cast<TkvListBox*>(control) ||
                           qobject_cast<TkvUpDown*>(control) || control == window->Header->LangImg ||
                           control == window->StatisticsLbl;
        if (named && control->isVisibleTo(window))
            QVERIFY2(!QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name).isEmpty(),
                     qPrintable(control->metaObject()->className() + (" " + control->objectName())));
    }
}

// QTEST_MAIN creates the application and runs each private slot in turn, with init before and
// cleanup after each one.
QTEST_MAIN(TestEverydayUse)
#include "tst_everyday_use.moc"
