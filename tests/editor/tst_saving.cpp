/*
 * Checks the save question that New, Open and closing ask when there are unsaved changes, what
 * each answer leads to, and the Save, Save as and Save as default commands, including saves that
 * fail or are refused. Each test gets a fresh window from the fixture and answers every question
 * and file dialog from the scripted platform's queues, Answers and FileAnswers. It then inspects
 * what the platform recorded: Questions, Errors, Informations and FileDialogsShown. Several tests
 * also reread or inspect the files in the fixture's folder to show what actually reached disk.
 * Data-driven tests pair a _data function that builds named rows with a test that reads them
 * through QFETCH.
 */
#include "kvFileCommands.h"
#include "kvHeaderPanel.h"
#include "kvLanguageEditorMnFrmU.h"
#include "kvListBox.h"
#include "kvScriptedPlatform.h"
#include "kvTestFiles.h"
#include "kvUpDown.h"
#include "kvWindowFixture.h"
#include "kvWordDocument.h"
#include "kvWordPanel.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace kvtest;

// The save question before New, Open and closing, and the saves: Save, Save as, Save as default, and saves
// that cannot happen.
class TestSaving : public QObject, TkvWindowFixture {
    Q_OBJECT

private slots:
    void init() { StartWindow(); }
    void cleanup() { StopWindow(); }
    void newAsksAndForgetsTheFile();
    void openNoThenCancelChangesNothing();
    void openNoThenFileIsUnmodified();
    void saveQuestion_data();
    void saveQuestion();
    void questionText_data();
    void questionText();
    void headerEditsAreStepsOfTheHistory_data();
    void headerEditsAreStepsOfTheHistory();
    void saveAsDefaultInPlace();
    void saveAsDefaultThroughTheDialog_data();
    void saveAsDefaultThroughTheDialog();
    void saveAfterSaveAsNeedsNoDialog();
    void failedSaveKeepsEverything();
    void saveWithoutWordsSaysSo();
    void markFollowsTheHistory();
};

void TestSaving::newAsksAndForgetsTheFile() {
    writeLanguage("a.kvlg", {{1, "one"}});
    open("a.kvlg");
    window->UnsavedChanges = true;
    window->CreateNewLanguage1->trigger();
    // Before New the fallback question has a space before the question mark; before closing it has
    // none (see openNoThenCancelChangesNothing and questionText's rows).
    QCOMPARE(platform->Questions, QStringList{ApplicationTitle + ": Save Changes ?"});
    QCOMPARE(window->Words->LangLB->ItemsCount(), 0);
    QVERIFY(!window->UnsavedChanges);                                           // a new document
    QCOMPARE(window->Header->LangNameEngEdt->text(), QStringLiteral("a.kvlg")); // and the header controls

    // The first save of the new language goes through Save as and cannot overwrite a.kvlg.
    window->Document->SetText(5, "five");
    // The nullopt cancels the Save as dialog that the unnamed new document gets.
    platform->FileAnswers << std::nullopt;
    window->SaveToLanguageFilekpl1->trigger();
    // The dialog proposes "MyLanguage", not the earlier file's name.
    QCOMPARE(platform->FileDialogsShown.last().FileName, QStringLiteral("MyLanguage"));
    // a.kvlg was neither given an icon nor rewritten; it still holds its single word.
    QCOMPARE(iconOf(path("a.kvlg")), QByteArray());
    TkvLanguage untouched;
    QVERIFY(untouched.LoadFromFile(path("a.kvlg")).Ok());
    QCOMPARE(untouched.Count(), 1u);
}

void TestSaving::openNoThenCancelChangesNothing() {
    window->Document->SetText(1, "x");
    // No to the save question, then the open dialog is cancelled, so the document keeps its word
    // and stays unsaved.
    platform->Answers << TkvAnswer::No;
    platform->FileAnswers << std::nullopt;
    window->OpenLanguageFile1->trigger();
    QCOMPARE(window->Words->LangLB->ItemsCount(), 1);
    QVERIFY(window->UnsavedChanges);
    // Cleared so that only the question asked on closing is compared.
    platform->Questions.clear();
    window->close();
    QCOMPARE(platform->Questions, QStringList{ApplicationTitle + ": Save Changes?"});
}

// The changes given up, the opened file starts unmodified.
void TestSaving::openNoThenFileIsUnmodified() {
    writeLanguage("b.kvlg", {{1, "one"}, {2, "two"}});
    window->Document->SetText(1, "x");
    platform->Answers << TkvAnswer::No;
    open("b.kvlg");
    // The two words come from b.kvlg, not from the discarded edit.
    QCOMPARE(window->Words->LangLB->ItemsCount(), 2);
    QVERIFY(!window->UnsavedChanges);
    QVERIFY(!window->isWindowModified());
}

void TestSaving::saveQuestion_data() {
    // goesOn tells whether the command proceeds after its question.
    QTest::addColumn<QString>("command");
    QTest::addColumn<TkvAnswer>("answer");
    QTest::addColumn<QString>("saveAs"); // the Save as dialog's answer: "" Cancel, else a file name
    QTest::addColumn<bool>("goesOn");
    for (const char* command : {"new", "open", "close"}) {
        QTest::addRow("%s, Cancel", command) << command << TkvAnswer::Cancel << "" << false;
        QTest::addRow("%s, Yes, Save as cancelled", command) << command << TkvAnswer::Yes << "" << false;
        // The save fails because the folder "no/such" is never created in the test folder.
        QTest::addRow("%s, Yes, save fails", command)
            << command << TkvAnswer::Yes << "no/such/x.kvlg" << false;
        QTest::addRow("%s, Yes, saved", command) << command << TkvAnswer::Yes << "saved.kvlg" << true;
        QTest::addRow("%s, No", command) << command << TkvAnswer::No << "" << true;
    }
}

void TestSaving::saveQuestion() {
    QFETCH(QString, command);
    QFETCH(TkvAnswer, answer);
    QFETCH(QString, saveAs);
    QFETCH(bool, goesOn);
    window->Document->SetText(1, "unsaved");
    int settingsSaved = 0;
    window->StoreSettings = [&settingsSaved] { return ++settingsSaved > 0; };
    platform->Answers << answer;
    // A file answer is queued only for Yes, because the unnamed document's Save goes through Save
    // as.
    if (answer == TkvAnswer::Yes)
        platform->FileAnswers << (saveAs.isEmpty() ? std::nullopt : std::optional(path(saveAs)));
    // Cancels the open dialog, so Open ends right after showing it.
    platform->FileAnswers << std::nullopt; // the open dialog, when Open goes on

    if (command == "new")
        window->CreateNewLanguage1->trigger();
    else if (command == "open")
        window->OpenLanguageFile1->trigger();
    else
        window->close();

    // Every row asks exactly one question.
    QCOMPARE(platform->Questions.size(), 1);
    // Only the failing save reports an error.
    QCOMPARE(platform->Errors.size(), saveAs.startsWith("no/") ? 1 : 0);
    const bool opened =
        std::any_of(platform->FileDialogsShown.begin(), platform->FileDialogsShown.end(),
                    [](const TkvFileDialog& d) { return d.DialogKind == TkvFileDialog::Open; });
    // New that goes on leaves an empty language; Open is checked by whether an open dialog
    // appeared; closing by whether the window was hidden.
    if (command == "new")
        QCOMPARE(window->EditedLanguage.Count(), goesOn ? 0u : 1u);
    else if (command == "open")
        QCOMPARE(opened, goesOn);
    else
        QCOMPARE(window->isVisible(), !goesOn);
    QCOMPARE(settingsSaved, command == "close" && goesOn ? 1 : 0);
    // A command that stopped left the edited word and the unsaved flag as they were.
    if (!goesOn) {
        QVERIFY(window->UnsavedChanges); // nothing of the document changed
        QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray("unsaved"));
    }
}

void TestSaving::questionText_data() {
    QTest::addColumn<bool>("interface");     // an interface language is chosen
    QTest::addColumn<QByteArray>("word121"); // its own word 121; null: it has none
    QTest::addColumn<bool>("defaultHas121"); // its default table has word 121
    QTest::addColumn<bool>("closing");       // the question before closing, else before New
    QTest::addColumn<QString>("question");
    // The two fallback texts differ: "Save Changes ?" before New, "Save Changes?" before closing.
    QTest::newRow("no interface language, New")
        << false << QByteArray() << false << false << "Save Changes ?";
    QTest::newRow("no interface language, closing")
        << false << QByteArray() << false << true << "Save Changes?";
    // The word is written to the file as raw bytes, and the row expects them to be shown as the
    // given UTF-8 string.
    QTest::newRow("its own word") << true << QByteArray("\xC4nderungen speichern?") << false << false
                                  << QString::fromUtf8("Änderungen speichern?");
    // An empty own word 121 is still used: the question is the title and ": " with nothing after
    // it, with no fallback.
    QTest::newRow("its own empty word") << true << QByteArray("") << false << false << "";
    // Without its own word 121 the fallback is asked, even when the language's default table has the word.
    QTest::newRow("only its default table's word, New")
        << true << QByteArray() << true << false << "Save Changes ?";
    QTest::newRow("only its default table's word, closing")
        << true << QByteArray() << true << true << "Save Changes?";
}

void TestSaving::questionText() {
    QFETCH(bool, interface);
    QFETCH(QByteArray, word121);
    QFETCH(bool, defaultHas121);
    QFETCH(bool, closing);
    QFETCH(QString, question);
    // Its own temporary folder, removed when the test ends, holds the default table and the
    // interface language.
    QTemporaryDir folder;
    // defaultHas121 picks ID 121 or 122 for the default table's one word.
    writeFile(folder.filePath("Default.kvlg"),
              languageFileBytes({{defaultHas121 ? 121u : 122u, "From the default table"}}));
    // A null word121 writes a file without word 121; QByteArray("") is not null, so that row
    // writes an empty word 121.
    writeFile(folder.filePath("x.kvlg"), word121.isNull()
                                             ? languageFileBytes({{100, "Datei"}})
                                             : languageFileBytes({{100, "Datei"}, {121, word121}}));
    TkvLanguage language;
    QVERIFY(language.LoadFromFile(folder.filePath("x.kvlg")).Ok());
    if (interface)
        window->InterfaceLanguage = &language;
    window->UnsavedChanges = true;
    // Cancel stops the command right after the question, which is all this test needs.
    platform->Answers << TkvAnswer::Cancel;
    if (closing)
        window->close();
    else
        window->CreateNewLanguage1->trigger();
    QCOMPARE(platform->Questions, QStringList{ApplicationTitle + ": " + question});
    window->InterfaceLanguage = nullptr;
}

void TestSaving::headerEditsAreStepsOfTheHistory_data() {
    QTest::addColumn<QString>("edit");
    // One row for each kind of header edit.
    for (const char* edit : {"typed name", "typed version", "spinner", "typed language ID", "generated GUID",
                             "encoding", "flag"})
        QTest::newRow(edit) << edit;
}

// Each header edit marks the document and is one step of the history the word edits share: Ctrl+Z and
// Ctrl+Shift+Z in a header box take it and a word's edit back and forth, and a save keeps it.
void TestSaving::headerEditsAreStepsOfTheHistory() {
    QFETCH(QString, edit);
    writeLanguage("a.kvlg", {{1, "one"}});
    open("a.kvlg");
    TkvHeaderPanel& header = *window->Header;
    // The header as the user sees it, including whether a flag image is shown.
    const auto shown = [&] {
        return QStringList{header.LangNameEngEdt->text(),    header.LangVerEdt->text(),
                           header.LangIDEdt->text(),         header.GUIDEdt->text(),
                           header.EncodingCB->currentText(), header.LangImg->pixmap().isNull() ? "" : "flag"};
    };
    const QStringList before = shown();
    // The word is typed first, so the header edit becomes the second step of the shared history.
    typeInto(window->Words->WordEdt, "uno");
    if (edit == "typed name")
        typeInto(header.LangNameEngEdt, "German");
    else if (edit == "typed version")
        typeInto(header.LangVerEdt, "7");
    else if (edit == "spinner")
        header.UpDown1->findChild<QToolButton*>()->click();
    else if (edit == "typed language ID")
        typeInto(header.LangIDEdt, "1031");
    else if (edit == "generated GUID")
        header.GenerateGUIDBtn->click();
    else if (edit == "encoding")
        header.EncodingCB->setCurrentIndex(15);
    else {
        // The flag is copied from the resources into the test folder, and the file dialog answers
        // with that copy.
        QFile::copy(QStringLiteral(":/flags/uk.ico"), path("flag.ico"));
        platform->FileAnswers << path("flag.ico");
        header.OpenLanguageFlagBtn->click();
    }
    const QStringList after = shown();
    QVERIFY(after != before);
    QCOMPARE(window->Document->Stack().count(), 2); // the word's typing, then the header's edit

    // Focuses a header box that no row edits; Ctrl+Z there still walks the shared history.
    header.AutorEdt->setFocus();
    // Two undos take back the header edit, then the word's typing.
    for (int step = 0; step < 2; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(shown(), before);
    QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray("one"));
    // Back at the opened state, which is the save point, so the window is not marked.
    QVERIFY(!window->isWindowModified());
    for (int step = 0; step < 2; ++step)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(shown(), after);
    QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray("uno"));
    QVERIFY(window->isWindowModified());

    // The document is named a.kvlg, so Save writes there without a dialog.
    window->SaveToLanguageFilekpl1->trigger();
    QVERIFY(!window->isWindowModified());
    // Reopening shows the header edit was written to the file.
    open("a.kvlg");
    QCOMPARE(shown(), after);
}

void TestSaving::saveAsDefaultInPlace() {
    writeLanguage("Default.kvlg", {{1, "one"}, {2, "two"}});
    open("Default.kvlg");
    typeInto(window->Words->WordEdt, "ONE");
    // DefWordEdt shows the default table's word, which still reads "one" before the save.
    QCOMPARE(window->Words->DefWordEdt->text(), QStringLiteral("one"));
    // The open file is itself Default.kvlg, so it is written in place without a save dialog.
    window->SaveAsDefaultLanguage1->trigger();
    QVERIFY(platform->FileDialogsShown.size() == 1); // only the open dialog
    // After the save the default table holds the new text.
    QCOMPARE(window->Words->DefWordEdt->text(), QStringLiteral("ONE"));
    // The save dialog's proposed name is left at "MyLanguage".
    QCOMPARE(window->Files->SD.FileName, QStringLiteral("MyLanguage"));
    QVERIFY(!window->UnsavedChanges);
}

void TestSaving::saveAsDefaultThroughTheDialog_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("another name") << "German.kvlg";
    // A name that differs from Default.kvlg only in case still goes through the dialog.
    QTest::newRow("lower-case d") << "default.kvlg";
}

void TestSaving::saveAsDefaultThroughTheDialog() {
    QFETCH(QString, name);
    writeLanguage(name, {{1, "one"}});
    open(name);
    platform->FileAnswers << path("Default.kvlg");
    window->SaveAsDefaultLanguage1->trigger();
    // The open dialog, then a save dialog proposing Default.kvlg.
    QCOMPARE(platform->FileDialogsShown.size(), 2);
    QCOMPARE(platform->FileDialogsShown.last().FileName, QStringLiteral("Default.kvlg"));
    QVERIFY(QFile::exists(path("Default.kvlg")));
    QCOMPARE(window->EditedLanguage.FileName, path("Default.kvlg"));

    // The Default.kvlg proposal does not stick: Save as proposes "MyLanguage" again.
    platform->FileAnswers << std::nullopt; // afterwards Save as proposes what it proposed before
    window->SaveAsLanguageMI->trigger();
    QCOMPARE(platform->FileDialogsShown.last().FileName, QStringLiteral("MyLanguage"));
}

void TestSaving::saveAfterSaveAsNeedsNoDialog() {
    // Words 3 and 4 are set on an unnamed document; Save as gives it new.kvlg, after which Save
    // writes there directly.
    window->Document->SetText(3, "three");
    platform->FileAnswers << path("new.kvlg");
    window->SaveAsLanguageMI->trigger();
    QVERIFY(QFile::exists(path("new.kvlg")));
    window->Document->SetText(4, "four");
    window->SaveToLanguageFilekpl1->trigger();
    // Only the Save as dialog was shown; the later Save asked for nothing.
    QCOMPARE(platform->FileDialogsShown.size(), 1);
    TkvLanguage saved;
    QVERIFY(saved.LoadFromFile(path("new.kvlg")).Ok());
    QCOMPARE(saved.Count(), 2u);
    QCOMPARE(iconOf(path("new.kvlg")).isEmpty(), false); // a new language carries the designed flag
}

void TestSaving::failedSaveKeepsEverything() {
    writeLanguage("l.kvlg", {{1, "one"}});
    open("l.kvlg");
    typeInto(window->Words->WordEdt, "changed");
    // The missing folder makes creating the file fail.
    platform->FileAnswers << path("missing/folder/l.kvlg");
    window->SaveAsLanguageMI->trigger();
    QCOMPARE(platform->Errors.size(), 1);
    // The message names the file with the platform's native separators.
    QVERIFY(platform->Errors.first().startsWith(
        QStringLiteral("Cannot create file \"%1\". ")
            .arg(QDir::toNativeSeparators(path("missing/folder/l.kvlg")))));
    // After the failure the document stays unsaved and still belongs to l.kvlg, both as the last
    // opened file and as its file name.
    QVERIFY(window->UnsavedChanges);
    QCOMPARE(window->Files->LastOpenFile, path("l.kvlg"));
    QCOMPARE(window->EditedLanguage.FileName, path("l.kvlg"));
}

void TestSaving::saveWithoutWordsSaysSo() {
    // The window is marked unsaved although the language has no words.
    window->UnsavedChanges = true;
    platform->FileAnswers << path("empty.kvlg");
    window->SaveAsLanguageMI->trigger();
    // Saving with no words gives one information message and writes no file.
    QCOMPARE(platform->Informations.size(), 1);
    QVERIFY(!QFile::exists(path("empty.kvlg")));
    QVERIFY(window->UnsavedChanges);
}

// The modified mark follows the history: the save point is what is on disk.
void TestSaving::markFollowsTheHistory() {
    writeLanguage("a.kvlg", {{1, "one"}, {2, "two"}});
    open("a.kvlg");
    // Typing moves the history away from the state on disk.
    typeInto(window->Words->WordEdt, "uno");
    QVERIFY(window->isWindowModified());
    window->Undo1->trigger();
    QVERIFY(!window->isWindowModified()); // as on disk: closing asks nothing
    window->Redo1->trigger();
    QVERIFY(window->isWindowModified());
    window->SaveToLanguageFilekpl1->trigger();
    QVERIFY(!window->isWindowModified());
    // After saving "uno", undoing back to "one" differs from the file, so the mark returns.
    window->Undo1->trigger();
    QVERIFY(window->isWindowModified()); // the file holds "uno" now
    window->Redo1->trigger();
    QVERIFY(!window->isWindowModified());
    // Cleared so the check below sees only questions asked on closing; close returns true because
    // the window closed without asking.
    platform->Questions.clear();
    QVERIFY(window->close());
    QVERIFY(platform->Questions.isEmpty());
}

QTEST_MAIN(TestSaving)
#include "tst_saving.moc"
