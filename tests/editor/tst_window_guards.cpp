#include "kvCheckRunner.h"
#include "kvFileCommands.h"
#include "kvFindBar.h"
#include "kvListBox.h"
#include "kvRecentFiles.h"
#include "kvStatisticsLabel.h"
#include "kvTestFiles.h"
#include "kvWindowFixture.h"
#include "kvWordPanel.h"
#include "kvWordSearch.h"
#include "kvWordStatusTexts.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QStatusBar>
#include <QtTest>

using namespace kvtest;

// What a user loses when the window gets one of these wrong: an undo that reaches into another document, a
// window that freezes while it checks, filters and figures that go stale, a search that selects a row in a
// file opened since, a recent list that forgets the saved file, a dropped file that replaces unsaved work.
class TestWindowGuards : public QObject, TkvWindowFixture {
    Q_OBJECT

private slots:
    void init() { StartWindow(); }
    void cleanup() { StopWindow(); }
    void historyEndsWithTheDocument_data();
    void historyEndsWithTheDocument();
    void checkOfManyWordsLetsTheUserIn();
    void problemsFilterTakesTheCheckedWords();
    void figuresFollowTheStatusBarsWidth();
    void messageKeepsItsRoomBesideTheFigures_data();
    void messageKeepsItsRoomBesideTheFigures();
    void emptyTextFileImportsNothing();
    void openEndsTheSearchAsYouType();
    void missingOnlyDownGoesToTheNextRow();
    void savesPutTheFileIntoOpenRecent_data();
    void savesPutTheFileIntoOpenRecent();
    void dropAsksTheSaveQuestionFirst();
    void boxesFollowAnImport();
    void hugeWordStaysWhole();
    void changesByAnotherProgram();
    void recoveryCopyOfUnsavedWords();
    void menusOpenFromTheKeyboard();

private:
    // A language of `count` words beside a reference of the same IDs in the folder `folder`; every 1000th
    // word lacks the reference's end punctuation.
    void writeMany(const QString& folder, quint32 count);
    void typeInWord(const QString& text);
};

void TestWindowGuards::writeMany(const QString& folder, quint32 count) {
    std::vector<std::pair<quint32, QByteArray>> references;
    std::vector<std::pair<quint32, QByteArray>> words;
    for (quint32 id = 1; id <= count; ++id) {
        references.emplace_back(id, "Word %1 number " + QByteArray::number(id) + '.');
        words.emplace_back(id, "Wort %1 Nummer " + QByteArray::number(id) + (id % 1000 == 0 ? "" : "."));
    }
    QDir().mkpath(path(folder));
    TkvLanguage language;
    language.SetWords(appendedWords(references));
    QVERIFY(language.SaveToFile(path(folder + "/Default.kvlg")).Ok());
    language.SetWords(appendedWords(words));
    QVERIFY(language.SaveToFile(path(folder + "/many.kvlg")).Ok());
}

void TestWindowGuards::typeInWord(const QString& text) {
    window->Words->WordEdt->setFocus();
    QTest::keyClick(window->Words->WordEdt, Qt::Key_End);
    QTest::keyClicks(window->Words->WordEdt, text);
}

void TestWindowGuards::historyEndsWithTheDocument_data() {
    QTest::addColumn<bool>("open");
    QTest::newRow("Open") << true;
    QTest::newRow("New") << false;
}

void TestWindowGuards::historyEndsWithTheDocument() {
    QFETCH(bool, open);
    writeLanguage("a.kvlg", languageWith({{1, "One"}, {2, "Two"}}));
    writeLanguage("b.kvlg", languageWith({{1, "Eins"}, {2, "Zwei"}}));
    this->open("a.kvlg");
    typeInWord(QStringLiteral("!"));
    QVERIFY(window->Undo1->isEnabled());
    platform->Answers << TkvAnswer::No;
    if (open)
        this->open("b.kvlg");
    else
        window->CreateNewLanguage1->trigger();
    QVERIFY(!window->Undo1->isEnabled());
    window->Words->LangLB->setFocus();
    QTest::keyClick(window->Words->LangLB, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->EditedLanguage.Count(), open ? 2u : 0u);
    if (open)
        QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray("Eins"));
}

void TestWindowGuards::checkOfManyWordsLetsTheUserIn() {
    writeMany("many", 200000);
    open("many/many.kvlg");
    // Far more than one part: the window is back to the user before all are checked, saying how far.
    QVERIFY(window->IsCheckingWords());
    QVERIFY(window->StatisticsLbl->text().startsWith(
        EnglishProgramText(TkvText::CheckingWords).section(u'%', 0, 0)));
    typeInWord(QStringLiteral("!")); // served between two parts
    QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray("Wort %1 Nummer 1.!"));
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsCheckingWords(), 60000);
    QCOMPARE(window->Status.ProblemIds().size(), 201); // word 1 and every 1000th
}

void TestWindowGuards::problemsFilterTakesTheCheckedWords() {
    writeMany("many", 100000);
    window->SetListView(TkvListOrder::ById, TkvRowFilter::Problems);
    open("many/many.kvlg");
    // The list of problems is built, a part at a time, once every word is checked.
    QTRY_VERIFY_WITH_TIMEOUT(!window->IsCheckingWords() && !window->Words->IsBuildingRows(), 60000);
    QCOMPARE(window->Words->LangLB->ItemsCount(), 100);
    QString item;
    QString sign;
    window->Words->LangLB->GetRowTexts(0, item, sign);
    QCOMPARE(item, QStringLiteral("1000=Wort %1 Nummer 1000"));
}

void TestWindowGuards::figuresFollowTheStatusBarsWidth() {
    const QString folder(120, u'f');
    QDir().mkpath(path(folder));
    writeLanguage(folder + "/Default.kvlg", languageWith({{1, "One"}}));
    writeLanguage(folder + "/a.kvlg", languageWith({{1, "Eins"}}));
    open(folder + "/a.kvlg");
    const QString whole = window->StatisticsLbl->toolTip();
    QVERIFY(whole.contains(folder));
    const auto shownAt = [this](int width) {
        window->resize(width, window->height());
        QCoreApplication::processEvents();
        return window->StatisticsLbl->text();
    };
    QVERIFY(shownAt(window->minimumWidth()) != whole); // the path elided
    QCOMPARE(shownAt(3000), whole);
    QVERIFY(shownAt(window->minimumWidth()) != whole);
}

void TestWindowGuards::messageKeepsItsRoomBesideTheFigures_data() {
    QTest::addColumn<bool>("narrowest");
    QTest::newRow("designed width") << false;
    QTest::newRow("narrowest window") << true;
}

// The message is read whole; the figures beside it shorten to the room left and keep their whole text in
// the tool tip.
void TestWindowGuards::messageKeepsItsRoomBesideTheFigures() {
    QFETCH(bool, narrowest);
    const QString folder(120, u'f');
    QDir().mkpath(path(folder));
    writeLanguage(folder + "/Default.kvlg", languageWith({{1, "One"}, {2, "Two"}}));
    writeLanguage(folder + "/a.kvlg", languageWith({{1, "Eins"}}));
    open(folder + "/a.kvlg");
    if (narrowest)
        window->resize(window->minimumWidth(), window->height());
    window->SetListView(TkvListOrder::ById, TkvRowFilter::All);
    window->Words->LangLB->setFocus();
    QTest::keyClick(window->Words->LangLB, Qt::Key_End);
    QCoreApplication::processEvents();
    const QStatusBar* bar = window->statusBar();
    QCOMPARE(bar->currentMessage(), QStringLiteral("The word is missing: type it to add it."));
    const QLabel* figures = window->StatisticsLbl;
    QVERIFY(bar->fontMetrics().horizontalAdvance(bar->currentMessage()) < figures->x());
    QVERIFY(figures->fontMetrics().horizontalAdvance(figures->text()) <= figures->contentsRect().width());
    QVERIFY(figures->toolTip().startsWith(QStringLiteral("1 of 2 translated (50%)")));
    QVERIFY(figures->toolTip().contains(folder));
    QCOMPARE(bar->toolTip(), bar->currentMessage());
}

void TestWindowGuards::emptyTextFileImportsNothing() {
    writeLanguage("a.kvlg", languageWith({{1, "One"}}));
    open("a.kvlg");
    writeFile(path("empty.txt"), QByteArray());
    platform->FileAnswers << path("empty.txt");
    window->ImportFromText1->trigger();
    QVERIFY(platform->Errors.isEmpty());
    QCOMPARE(window->statusBar()->currentMessage(), EnglishProgramText(TkvText::ImportReport).arg(0).arg(0));
    QCOMPARE(window->EditedLanguage.Count(), 1u);
    QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray("One"));
}

void TestWindowGuards::openEndsTheSearchAsYouType() {
    writeMany("many", 200000);
    writeLanguage("small.kvlg", languageWith({{1, "One"}, {2, "Two"}, {3, "Three"}}));
    open("many/many.kvlg");
    window->Find->FindEdt->setText(QStringLiteral("Wort %1 Nummer 150000"));
    QVERIFY(window->Find->Search->IsRunning());
    open("small.kvlg");
    QVERIFY(!window->Find->Search->IsRunning());
    QTest::qWait(50);
    QCOMPARE(window->Words->LangLB->ItemIndex(), 0);
}

void TestWindowGuards::missingOnlyDownGoesToTheNextRow() {
    writeLanguage("Default.kvlg", languageWith({{1, "A"}, {2, "B"}, {3, "C"}, {4, "D"}, {5, "E"}}));
    writeLanguage("de.kvlg", languageWith({{1, "a"}}));
    open("de.kvlg");
    window->SetListView(TkvListOrder::ById, TkvRowFilter::Missing);
    QCOMPARE(window->Words->LangLB->ItemsCount(), 4);
    window->Words->LangLB->SetItemIndex(0);
    typeInWord(QStringLiteral("b")); // word 2 is no longer missing; its row stays while it is selected
    QTest::keyClick(window->Words->WordEdt, Qt::Key_Down);
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("3"));
    QTest::keyClick(window->Words->WordEdt, Qt::Key_Down);
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("4"));
    QCOMPARE(window->Words->LangLB->ItemsCount(), 3);
}

void TestWindowGuards::savesPutTheFileIntoOpenRecent_data() {
    QTest::addColumn<bool>("saveAs");
    QTest::newRow("Save") << false;
    QTest::newRow("Save as") << true;
}

void TestWindowGuards::savesPutTheFileIntoOpenRecent() {
    QFETCH(bool, saveAs);
    writeLanguage("a.kvlg", languageWith({{1, "One"}}));
    open("a.kvlg");
    window->Files->RecentFiles->SetFiles({});
    if (saveAs) {
        platform->FileAnswers << path("b.kvlg");
        window->SaveAsLanguageMI->trigger();
    } else {
        window->SaveToLanguageFilekpl1->trigger();
    }
    QCOMPARE(window->Files->RecentFiles->Files(), QStringList{path(saveAs ? "b.kvlg" : "a.kvlg")});
}

void TestWindowGuards::dropAsksTheSaveQuestionFirst() {
    writeLanguage("a.kvlg", languageWith({{1, "One"}}));
    writeLanguage("dropped.kvlg", languageWith({{7, "dropped"}}));
    open("a.kvlg");
    typeInWord(QStringLiteral("!"));
    platform->Answers << TkvAnswer::Cancel;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(path("dropped.kvlg"))});
    QWidget* target = window->Words->WordEdt;
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    QCOMPARE(platform->Questions.size(), 0); // not while the drop is going on
    QTRY_COMPARE(platform->Questions.size(), 1);
    QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray("One!"));
    QVERIFY(window->UnsavedChanges);
}

// An import, and its undo and redo, change the selected word under the boxes: they show it as it is now,
// so that typing goes on from the imported text and never puts the old one back.
void TestWindowGuards::boxesFollowAnImport() {
    writeLanguage("Default.kvlg",
                  {{100, "File"}, {101, "Add new word"}, {102, "Delete word"}, {103, "Exit"}});
    writeLanguage("de.kvlg", {{100, "Datei"}, {101, "Add new word"}, {102, "Wort l\xF6schen"}});
    open("de.kvlg");
    window->SetListView(TkvListOrder::ById, TkvRowFilter::All);
    window->Words->LangLB->SetItemIndex(1);
    writeFile(path("import.txt"), "101=Neues Wort\r\n103=Beenden\r\n");
    platform->FileAnswers << path("import.txt");
    window->ImportFromText1->trigger();
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("101"));
    QCOMPARE(window->Words->WordEdt->text(), QStringLiteral("Neues Wort"));
    typeInWord(QStringLiteral("!"));
    QCOMPARE(window->EditedLanguage.WordAt(1)->Text, QByteArray("Neues Wort!"));

    // Undone: the typing, then the import; the boxes follow each step.
    window->Words->LangLB->setFocus();
    QTest::keyClick(window->Words->LangLB, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(window->Words->LangLB, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("101"));
    QCOMPARE(window->Words->WordEdt->text(), QStringLiteral("Add new word"));

    // A missing word that the import brought and its undo took away again.
    window->Words->LangLB->SetItemIndex(3);
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("103"));
    QTest::keyClick(window->Words->LangLB, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(window->Words->WordEdt->text(), QStringLiteral("Beenden"));
    QTest::keyClick(window->Words->LangLB, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(window->Words->WorIndexEdt->text(), QStringLiteral("103"));
    QCOMPARE(window->Words->WordEdt->text(), QString());
    QCOMPARE(platform->DialogsShown, 0);
}

// A word of megabytes: the list shows its beginning, the word box its first 64 KB, read-only, and says how
// to edit it; its bytes never change by the window.
void TestWindowGuards::hugeWordStaysWhole() {
    const QByteArray huge(16 * 1024 * 1024, 'x');
    writeLanguage("big.kvlg", {{1, "small"}, {2, huge}});
    open("big.kvlg");
    QString item;
    QString sign;
    window->Words->LangLB->GetRowTexts(1, item, sign);
    QCOMPARE(item, QStringLiteral("2=") + QString(1000, u'x') + QChar(0x2026));
    window->Words->LangLB->SetItemIndex(1);
    QVERIFY(window->Words->WordEdt->isReadOnly());
    QCOMPARE(window->Words->WordEdt->text().size(), 64 * 1024);
    QCOMPARE(window->statusBar()->currentMessage(),
             EnglishProgramText(TkvText::HugeWord).arg(QStringLiteral("16 MB")));
    window->Words->WordEdt->setFocus();
    QTest::keyClick(window->Words->WordEdt, Qt::Key_End);
    QTest::keyClicks(window->Words->WordEdt, QStringLiteral("!"));
    QTest::keyClick(window->Words->WordEdt, Qt::Key_Backspace);
    QCOMPARE(window->EditedLanguage.WordAt(1)->Text.size(), huge.size());
    QVERIFY(!window->UnsavedChanges);
    // The next word is edited as any.
    window->Words->LangLB->SetItemIndex(0);
    QVERIFY(!window->Words->WordEdt->isReadOnly());
    typeInWord(QStringLiteral("!"));
    QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray("small!"));
}

// The file changed on disk since it was opened: a save asks before it overwrites the other program's words,
// and so does the window when it is activated; Reload makes the file a new document.
void TestWindowGuards::changesByAnotherProgram() {
    writeLanguage("doc.kvlg", {{1, "One"}, {2, "Two"}});
    open("doc.kvlg");
    typeInWord(QStringLiteral("!"));
    writeLanguage("doc.kvlg", {{1, "Other"}, {2, "Two"}, {3, "Three"}});
    const QString question =
        ApplicationTitle + ": " + EnglishProgramText(TkvText::ChangedOnDisk).arg("doc.kvlg") + " [" +
        EnglishProgramText(TkvText::Reload) + "/" + EnglishProgramText(TkvText::Overwrite) + "/Cancel]";
    // Cancel: nothing is written, the edit stays.
    window->SaveToLanguageFilekpl1->trigger();
    QCOMPARE(platform->Questions, QStringList{question});
    TkvLanguage onDisk;
    QVERIFY(onDisk.LoadFromFile(path("doc.kvlg")).Ok());
    QCOMPARE(onDisk.Count(), 3u);
    QVERIFY(window->UnsavedChanges);
    // Overwrite: the user's words win.
    platform->Choices << 1;
    window->SaveToLanguageFilekpl1->trigger();
    QVERIFY(onDisk.LoadFromFile(path("doc.kvlg")).Ok());
    QCOMPARE(onDisk.Count(), 2u);
    QCOMPARE(onDisk.WordAt(0)->Text, QByteArray("One!"));
    QVERIFY(!window->UnsavedChanges);

    // Changed again, seen when the window is activated: Reload.
    writeLanguage("doc.kvlg", {{1, "Third"}});
    platform->Questions.clear();
    platform->Choices << 0;
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(window, &activate);
    QCOMPARE(platform->Questions, QStringList{question});
    QCOMPARE(window->EditedLanguage.Count(), 1u);
    QCOMPARE(window->Words->WordEdt->text(), QStringLiteral("Third"));
    QVERIFY(!window->Undo1->isEnabled()); // a new document
    QApplication::sendEvent(window, &activate);
    QCOMPARE(platform->Questions.size(), 1); // nothing changed since

    // A deleted file is written again without a question.
    typeInWord(QStringLiteral("!"));
    QVERIFY(QFile::remove(path("doc.kvlg")));
    window->SaveToLanguageFilekpl1->trigger();
    QCOMPARE(platform->Questions.size(), 1);
    QVERIFY(onDisk.LoadFromFile(path("doc.kvlg")).Ok());
    QCOMPARE(onDisk.WordAt(0)->Text, QByteArray("Third!"));
}

// A modified document has a recovery copy a few seconds after its last change; the next run offers it, and
// Restore brings the words back as unsaved changes of the same file. A save removes the copy.
void TestWindowGuards::recoveryCopyOfUnsavedWords() {
    writeLanguage("doc.kvlg", {{1, "One"}, {2, "Two"}});
    open("doc.kvlg");
    typeInWord(QStringLiteral("!"));
    QVERIFY(QDir(recoveryFolder()).entryList({"*.kvlg"}).isEmpty()); // not on the typing path
    QTRY_COMPARE_WITH_TIMEOUT(QDir(recoveryFolder()).entryList({"*.kvlg"}).size(), 1, 20000);

    // The next run, after a crash: Cancel keeps the copy for later, Restore brings it back.
    TkvScriptedPlatform nextPlatform;
    TkvLangEdtMnFrm next(nextPlatform);
    QVERIFY(!next.Files->OfferRecovery());
    QCOMPARE(nextPlatform.Questions.size(), 1);
    QVERIFY(nextPlatform.Questions.first().contains("doc.kvlg"));
    nextPlatform.Choices << 0;
    QVERIFY(next.Files->OfferRecovery());
    QCOMPARE(next.EditedLanguage.FileName, path("doc.kvlg"));
    QCOMPARE(next.EditedLanguage.WordAt(0)->Text, QByteArray("One!"));
    QVERIFY(next.UnsavedChanges);
    next.SaveToLanguageFilekpl1->trigger();
    QVERIFY(QDir(recoveryFolder()).entryList({"*.kvlg"}).isEmpty());
    TkvLanguage saved;
    QVERIFY(saved.LoadFromFile(path("doc.kvlg")).Ok());
    QCOMPARE(saved.WordAt(0)->Text, QByteArray("One!"));
    QVERIFY(!next.Files->OfferRecovery()); // nothing left to offer
    QCOMPARE(nextPlatform.Questions.size(), 2);
}

// F10 opens the first menu wherever the focus is; Alt and a menu's letter open that menu.
void TestWindowGuards::menusOpenFromTheKeyboard() {
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    window->Words->LangLB->setFocus();
    QTest::keyClick(window->Words->LangLB, Qt::Key_F10);
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QCOMPARE(qobject_cast<QMenu*>(QApplication::activePopupWidget())->menuAction(), window->File1);
    QApplication::activePopupWidget()->close();
    window->Words->WordEdt->setFocus();
    QTest::keyClick(window->Words->WordEdt, Qt::Key_E, Qt::AltModifier); // &Edit
    QTRY_VERIFY(qobject_cast<QMenu*>(QApplication::activePopupWidget()));
    QCOMPARE(qobject_cast<QMenu*>(QApplication::activePopupWidget())->menuAction(), window->Edit1);
    QApplication::activePopupWidget()->close();
}

QTEST_MAIN(TestWindowGuards)
#include "tst_window_guards.moc"
