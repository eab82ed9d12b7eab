/*
 * Tests the main window's commands: header fields, search by text and by ID, Pascal and text
 * export and import, file errors, the title and recent files. Each test drives widgets or triggers
 * actions, then reads results back from the widgets, EditedLanguage, the status bar, files in the
 * fixture's folder, or the platform's Errors. File dialogs are answered in advance by queuing
 * paths on the platform's FileAnswers, which are used in order. openWords saves a language with
 * given words and encoding as l.kvlg and opens it, and most tests start from that. The free
 * functions CountSamePositions and QtNameFilters are checked directly with data rows.
 */
#include "kvFileCommands.h"
#include "kvFindBar.h"
#include "kvGuid.h"
#include "kvHeaderPanel.h"
#include "kvLanguageEditorMnFrmU.h"
#include "kvListBox.h"
#include "kvQtPlatformServices.h"
#include "kvRecentFiles.h"
#include "kvScriptedPlatform.h"
#include "kvTestFiles.h"
#include "kvUpDown.h"
#include "kvWindowFixture.h"
#include "kvWordDocument.h"
#include "kvWordPanel.h"
#include "kvWordSearch.h"

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <map>

using namespace kvtest;

// The header fields, word search, Pascal export and text export and import, through the main window.
class TestWindowCommands : public QObject, TkvWindowFixture {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void countSamePositions_data();
    void countSamePositions();
    void searchAsYouType_data();
    void searchAsYouType();
    void searchIgnoresCaseBeyondAscii();
    void searchById_data();
    void searchById();
    void numberBoxesPutBackTheLastValue();
    void guidBox();
    void flagLoadAndSave();
    void pictureThatIsNotAnIconBecomesOne();
    void headerRoundTrip();
    void pascalExport();
    void textExportAndImport();
    void fileErrors_data();
    void qtNameFilters_data();
    void qtNameFilters();
    void titleNamesTheFileAfterEveryCommand();
    void recentFilesAreWholePaths();
    void fileErrors();

private:
    void openWords(std::initializer_list<std::pair<quint32, QByteArray>> words, qint32 encoding = 0);
    // WordEdt shows the text of the word selected in the list, so this reads which word a search
    // picked.
    QString selectedText() const { return window->Words->WordEdt->text(); }
};

void TestWindowCommands::init() {
    StartWindow();
}

void TestWindowCommands::cleanup() {
    StopWindow();
}

void TestWindowCommands::openWords(std::initializer_list<std::pair<quint32, QByteArray>> words,
                                   qint32 encoding) {
    TkvLanguage language = languageWith(words);
    language.Encoding = encoding;
    // A failed QVERIFY here returns from openWords only. The calling test keeps running with the
    // failure recorded.
    QVERIFY(language.SaveToFile(path("l.kvlg")).Ok());
    open("l.kvlg");
}

// CountSamePositions counts indexes where both strings hold the same character, up to the shorter
// length. For example, "ABC" against "XBC" matches at 1 and 2, giving 2, and "abc" against "ABC"
// gives 0 because case counts.
void TestWindowCommands::countSamePositions_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("same");
    QTest::newRow("positional, not a prefix") << "ABC"
                                              << "XBC" << 2;
    QTest::newRow("shorter decides") << "AB"
                                     << "ABCD" << 2;
    QTest::newRow("empty") << ""
                           << "ABC" << 0;
    QTest::newRow("case counts") << "abc"
                                 << "ABC" << 0;
}

void TestWindowCommands::countSamePositions() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, same);
    QCOMPARE(CountSamePositions(a, b), same);
}

// start is the list index selected before typing. Index 0 is Open, 1 is Opening and 2 is Save. The
// word with the most matching positions is selected.
void TestWindowCommands::searchAsYouType_data() {
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("selected");
    QTest::newRow("O") << 2 << "O"
                       << "Open";
    QTest::newRow("Open") << 2 << "Open"
                          << "Open";
    // "Openi" matches 4 positions of "Open" and 5 of "Opening", so "Opening" wins.
    QTest::newRow("Openi") << 2 << "Openi"
                           << "Opening";
    QTest::newRow("S from Opening") << 1 << "S"
                                    << "Save";
    // Unlike CountSamePositions, the search ignores case.
    QTest::newRow("lower case finds upper") << 2 << "open"
                                            << "Open";
    // With no position matching any word, the selection stays on index 1.
    QTest::newRow("no position matches") << 1 << "zzz"
                                         << "Opening";
    // "Xave" matches a, v and e of "Save", which gives 3, and 0 of the other two words.
    QTest::newRow("most positions") << 0 << "Xave"
                                    << "Save";
    // "Opx" matches 2 positions in both "Open" and "Opening"; the earlier word is taken.
    QTest::newRow("tie on a partial match, the first wins") << 2 << "Opx"
                                                            << "Open";
}

void TestWindowCommands::searchAsYouType() {
    QFETCH(int, start);
    QFETCH(QString, typed);
    QFETCH(QString, selected);
    openWords({{1, "Open"}, {2, "Opening"}, {3, "Save"}});
    window->Words->LangLB->SetItemIndex(start);
    window->Find->FindEdt->setFocus();
    QTest::keyClicks(window->Find->FindEdt, typed);
    QCOMPARE(selectedText(), selected);
    // The focus stays in the find box while the list selection moves.
    QVERIFY(window->Find->FindEdt->hasFocus());
}

void TestWindowCommands::searchIgnoresCaseBeyondAscii() {
    openWords({{1, "abc"}, {2, "\xC3\xC4\xD1"}, {3, "\xE3\xE4\xF1"}}, 16); // ГДС, гдс
    // Both words match the two typed letters once case is ignored, and the tie goes to the earlier
    // word, the upper-case one.
    typeText(window->Find->FindEdt, QString::fromUtf8("гд"));
    QCOMPARE(selectedText(), QString::fromUtf8("ГДС"));
    openWords({{1, "x"}, {2, "\x93\xFA\x96\x7B"}}, 3); // 日本 in Shift-JIS: the decoding search
    // Encoding 3 takes two bytes per character, so the typed character is compared with decoded
    // text, not with single bytes.
    typeText(window->Find->FindEdt, QString::fromUtf8("日"));
    QCOMPARE(selectedText(), QString::fromUtf8("日本"));
}

// The list holds IDs 10, 31, 105 and 2000, and index 1 (ID 31, "b") is selected before each row.
void TestWindowCommands::searchById_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("paste");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("selected");
    QTest::newRow("present") << "105" << false << "105"
                             << "e";
    QTest::newRow("missing selects the next higher") << "104" << false << "104"
                                                     << "e";
    // A letter is refused, and the box shows the ID of the selected word again.
    QTest::newRow("letter puts back the selected ID") << "x" << false << "31"
                                                      << "b";
    // Pasting puts in the whole text at once, so "$1F" is read as hexadecimal 31.
    QTest::newRow("pasted hexadecimal") << "$1F" << true << "$1F"
                                        << "b";
    QTest::newRow("typed hexadecimal fails at the $") << "$1F" << false << "10"
                                                      << "a";
    // -1 stands for the largest ID. No word has it, so the last word, ID 2000, is selected.
    QTest::newRow("minus one is the highest ID") << "-1" << true << "-1"
                                                 << "i";
}

void TestWindowCommands::searchById() {
    QFETCH(QString, typed);
    QFETCH(bool, paste);
    QFETCH(QString, box);
    QFETCH(QString, selected);
    openWords({{10, "a"}, {31, "b"}, {105, "e"}, {2000, "i"}});
    window->Words->LangLB->SetItemIndex(1);
    window->Find->FindIDEdt->setFocus();
    if (paste)
        window->Find->FindIDEdt->insert(typed);
    else
        QTest::keyClicks(window->Find->FindIDEdt, typed);
    QCOMPARE(window->Find->FindIDEdt->text(), box);
    QCOMPARE(selectedText(), selected);
    QVERIFY(window->Find->FindIDEdt->hasFocus());
}

// Emptying the version box puts back its last value, and a letter typed after "12" is dropped.
void TestWindowCommands::numberBoxesPutBackTheLastValue() {
    QLineEdit* version = window->Header->LangVerEdt;
    version->setFocus();
    version->selectAll();
    QTest::keyClick(version, Qt::Key_Delete);
    QCOMPARE(version->text(), QStringLiteral("1"));
    version->selectAll();
    QTest::keyClicks(version, "12a");
    QCOMPARE(version->text(), QStringLiteral("12"));
    QCOMPARE(window->EditedLanguage.LanguageVersion, 12);
    version->setText(QStringLiteral("40000"));
    QCOMPARE(window->EditedLanguage.LanguageVersion, 40000); // typed numbers beyond the spinner are taken
    // A step from the out-of-range 40000 clamps to the spinner's top of 32767. A step of -40000
    // clamps to 0.
    window->Header->UpDown1->Step(1);
    QCOMPARE(version->text(), QStringLiteral("32767"));
    window->Header->UpDown1->Step(-40000);
    QCOMPARE(version->text(), QStringLiteral("0"));

    window->Header->LangIDEdt->setText(QStringLiteral("$1F"));
    QCOMPARE(window->Header->LangIDEdt->text(), QStringLiteral("$1F"));
    QCOMPARE(window->EditedLanguage.LangID, 31);
    window->Header->LangIDEdt->setText(QStringLiteral("4294967295"));
    // 4294967295 fills all 32 bits, and LangID reads it back as -1.
    QCOMPARE(window->EditedLanguage.LangID, -1);
}

void TestWindowCommands::guidBox() {
    const QString lower = QStringLiteral("{a1b2c3d4-e5f6-0718-293a-4b5c6d7e8f90}");
    window->Header->GUIDEdt->setText(lower);
    QCOMPARE(window->EditedLanguage.AppGUID, QUuid(lower));
    window->Header->GUIDEdt->setFocus();
    // Backspace breaks the closing brace, so the box puts back the last valid GUID in GuidToText's
    // form.
    QTest::keyClick(window->Header->GUIDEdt, Qt::Key_Backspace);
    QCOMPARE(window->Header->GUIDEdt->text(), GuidToText(QUuid(lower))); // a broken GUID is put back whole
    window->Header->GenerateGUIDBtn->click();
    const QString generated = window->Header->GUIDEdt->text();
    // 38 characters are 32 hex digits, 4 hyphens and 2 braces, all in upper case.
    QCOMPARE(generated.size(), 38);
    QCOMPARE(generated, generated.toUpper());
    QCOMPARE(window->EditedLanguage.AppGUID, QUuid(generated));
    QVERIFY(window->UnsavedChanges); // a new GUID is an edit of the document
    QTest::mouseClick(window->Header->GUIDEdt, Qt::LeftButton);
    // A click into the GUID box selects its whole text.
    QCOMPARE(window->Header->GUIDEdt->selectedText(), generated);
}

void TestWindowCommands::flagLoadAndSave() {
    QFile::copy(QStringLiteral(":/flags/uk.ico"), path("flag.ico"));
    const QByteArray designed = readFile(path("flag.ico"));
    writeFile(path("de.ico"), tinyIcon());
    platform->FileAnswers << path("saved.ico");
    window->Header->SaveLanguageFlagBtn->click();
    // Saving the flag writes the icon's bytes unchanged and is not an edit of the document.
    QCOMPARE(readFile(path("saved.ico")), designed);
    QVERIFY(!window->UnsavedChanges);

    writeFile(path("broken.ico"), "not an icon");
    platform->FileAnswers << path("broken.ico");
    // A file that is not an icon is refused with one error and leaves the document unchanged.
    window->Header->OpenLanguageFlagBtn->click();
    QCOMPARE(platform->Errors.size(), 1);
    QVERIFY(!window->UnsavedChanges);

    QFile::copy(QStringLiteral(":/flags/uk.ico"), path("again.ico"));
    platform->FileAnswers << path("again.ico");
    window->Header->OpenLanguageFlagBtn->click();
    QVERIFY(window->UnsavedChanges);
    // Loading a valid icon marks the document changed and shows the flag at 32 by 32.
    QCOMPARE(window->Header->LangImg->pixmap().size(), QSize(32, 32));
}

void TestWindowCommands::pictureThatIsNotAnIconBecomesOne() {
    QImage picture(48, 24, QImage::Format_RGB32);
    picture.fill(Qt::green);
    QVERIFY(picture.save(path("flag.png")));
    // Two answers are queued: the first goes to the flag's open dialog, the second to Save As.
    platform->FileAnswers << path("flag.png") << path("p.kvlg");
    window->Header->OpenLanguageFlagBtn->click();
    window->Document->SetText(1, "x");
    window->SaveAsLanguageMI->trigger();
    TkvLanguage saved;
    QVERIFY(saved.LoadFromFile(path("p.kvlg")).Ok());
    QVERIFY(saved.HasIcon);
    QImage icon;
    // The 48 by 24 picture is stored as ICO data of 32 by 32, and its centre pixel keeps the
    // green.
    QVERIFY(icon.loadFromData(saved.Icon.Bytes(), "ICO"));
    QCOMPARE(icon.size(), QSize(32, 32));
    QCOMPARE(icon.pixelColor(16, 16), QColor(Qt::green));
}

void TestWindowCommands::headerRoundTrip() {
    window->Document->SetText(1, "x");
    // Index 16 is the same encoding openWords uses as 16, so the national name is stored as bytes
    // in that encoding.
    window->Header->EncodingCB->setCurrentIndex(16);
    window->Header->LangNameEngEdt->setText(QStringLiteral("Russian"));
    window->Header->LangNameNationalEdt->setText(QString::fromUtf8("Русский"));
    window->Header->AutorEdt->setText(QString(40, u'a'));
    window->Header->LangVerEdt->setText(QStringLiteral("-1"));
    window->Header->LangIDEdt->setText(QStringLiteral("1049"));
    window->Header->GenerateGUIDBtn->click();
    const QUuid guid = window->EditedLanguage.AppGUID;
    platform->FileAnswers << path("ru.kvlg");
    window->SaveAsLanguageMI->trigger();

    // The second window shares the platform, so it takes the next answer from the same FileAnswers
    // queue.
    TkvLangEdtMnFrm other(*platform);
    platform->FileAnswers << path("ru.kvlg");
    other.OpenLanguageFile1->trigger();
    QCOMPARE(other.Header->EncodingCB->currentIndex(), 16);
    QCOMPARE(other.Header->LangNameEngEdt->text(), QStringLiteral("Russian"));
    QCOMPARE(other.Header->LangNameNationalEdt->text(), QString::fromUtf8("Русский"));
    // The author's 40 characters come back as 30, the most the file keeps.
    QCOMPARE(other.Header->AutorEdt->text(), QString(30, u'a'));
    // The version -1 comes back as 4294967295 because it is stored as an unsigned 32-bit value.
    QCOMPARE(other.Header->LangVerEdt->text(), QStringLiteral("4294967295"));
    QCOMPARE(other.Header->LangIDEdt->text(), QStringLiteral("1049"));
    QCOMPARE(other.Header->GUIDEdt->text(), GuidToText(guid));
    QCOMPARE(other.EditedLanguage.NationalName, QByteArray("\xD0\xF3\xF1\xF1\xEA\xE8\xE9"));
}

void TestWindowCommands::pascalExport() {
    // With no words, the command returns before asking for a file name.
    window->ExportConstantstoPascall1->trigger(); // no words: no dialog at all
    QCOMPARE(platform->FileDialogsShown.size(), 0);
    openWords({{101, "Add new word"}, {7, "Save as..."}});
    platform->FileAnswers << path("kvLangConstants.pas");
    window->ExportConstantstoPascall1->trigger();
    const QByteArray unit = readFile(path("kvLangConstants.pas"));
    // Constants are sorted by ID, so 7 comes before 101. Spaces in the text become underscores,
    // the dots of "Save as..." leave nothing, and lines end in CR LF. Only the start and end of
    // the unit are checked.
    QVERIFY(unit.startsWith("unit kvLangConstants;\r\ninterface\r\nuses\r\n  SysUtils;\r\n\r\nConst\r\n"
                            "    kvl_Save_as=7;\r\n    kvl_Add_new_word=101;\r\n    //\r\nVar\r\n"));
    QVERIFY(unit.endsWith("';\r\n\r\nimplementation\r\n\r\nend.\r\n"));
}

void TestWindowCommands::textExportAndImport() {
    openWords({{1, "one"}, {5, "five"}});
    platform->FileAnswers << path("words.txt");
    window->ExportToText1->trigger();
    // Text export writes one "ID=text" line per word with CR LF endings.
    QCOMPARE(readFile(path("words.txt")), QByteArray("1=one\r\n5=five\r\n"));
    QVERIFY(!window->UnsavedChanges);

    // The last line ends in LF only and is still imported. "; a comment" and "7 =skipped" are not
    // ID=text and count as the 2 skipped lines.
    writeFile(path("in.txt"), "5=FIVE\r\n; a comment\r\n3=three\r\n7 =skipped\r\n-1=last\n");
    platform->FileAnswers << path("in.txt");
    window->ImportFromText1->trigger();
    QVERIFY(window->UnsavedChanges);
    // 5 is replaced while 3 and -1 are added, giving IDs 1, 3, 5 and 4294967295 in that order.
    // That is why index 2 holds "FIVE" and index 3 holds the -1 entry.
    QCOMPARE(window->Words->LangLB->ItemsCount(), 4);
    QCOMPARE(window->EditedLanguage.WordAt(2)->Text, QByteArray("FIVE"));
    QCOMPARE(window->EditedLanguage.WordAt(3)->ID, 4294967295u);
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("Lines imported: 3; lines skipped (not ID=text): 2."));
}

void TestWindowCommands::fileErrors_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("file");
    // Each error is checked as the message, a space, the quoted native path and ". ", followed by
    // the reason. An empty reason matches any ending.
    QTest::addColumn<QString>("message"); // the start, before the file's name
    QTest::addColumn<QString>("reason");  // the end
    QTest::newRow("import of a missing file") << "import"
                                              << "missing.txt"
                                              << "Cannot open file"
                                              << "File not found.";
    QTest::newRow("text export into a missing folder") << "export"
                                                       << "no/folder/out.txt"
                                                       << "Cannot create file"
                                                       << "";
    QTest::newRow("Pascal export into a missing folder") << "pascal"
                                                         << "no/folder/u.pas"
                                                         << "Cannot create file"
                                                         << "";
    QTest::newRow("open of a damaged file") << "open"
                                            << "bad.kvlg"
                                            << "Cannot open file"
                                            << "The file is damaged.";
    QTest::newRow("open of an empty file") << "open"
                                           << "empty.kvlg"
                                           << "Cannot open file"
                                           << "The file is empty.";
    // A folder with a language file's name is reported as not found.
    QTest::newRow("open of a folder") << "open"
                                      << "folder.kvlg"
                                      << "Cannot open file"
                                      << "File not found.";
    QTest::newRow("text export onto the language") << "export"
                                                   << "l.kvlg"
                                                   << "Cannot create file"
                                                   << "It is the same file as the language.";
    QTest::newRow("Pascal unit onto the language") << "pascal"
                                                   << "l.kvlg"
                                                   << "Cannot create file"
                                                   << "It is the same file as the language.";
    QTest::newRow("flag onto the language") << "saveflag"
                                            << "l.kvlg"
                                            << "Cannot create file"
                                            << "It is the same file as the language.";
    QTest::newRow("an icon file that is no icon") << "flag"
                                                  << "flag.ico"
                                                  << "Cannot open file"
                                                  << "It is not an icon.";
    QTest::newRow("a flag that is no picture") << "flag"
                                               << "flag.png"
                                               << "Cannot open file"
                                               << "It is not a picture this program can show.";
}

void TestWindowCommands::fileErrors() {
    QFETCH(QString, command);
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(QString, reason);
    openWords({{1, "one"}});
    // These files are made for every row, whatever command the row runs.
    writeFile(path("bad.kvlg"), QByteArray("KLGF\1\0\0\0 damaged"));
    writeFile(path("empty.kvlg"), QByteArray());
    writeFile(path("flag.ico"), QByteArray("not an icon"));
    writeFile(path("flag.png"), QByteArray("not a picture"));
    QDir(dir.path()).mkdir("folder.kvlg");
    platform->FileAnswers << path(file);
    // Maps each row's command name to the action it triggers. at() throws on a name missing from
    // the map.
    const std::map<QString, std::function<void()>> commands{
        {"import", [this] { window->ImportFromText1->trigger(); }},
        {"export", [this] { window->ExportToText1->trigger(); }},
        {"pascal", [this] { window->ExportConstantstoPascall1->trigger(); }},
        {"open", [this] { window->OpenLanguageFile1->trigger(); }},
        {"flag", [this] { window->Header->OpenLanguageFlagBtn->click(); }},
        {"saveflag", [this] { window->Header->SaveLanguageFlagBtn->click(); }},
    };
    commands.at(command)();
    QCOMPARE(platform->Errors.size(), 1);
    const QString error = platform->Errors.first();
    QVERIFY2(error.startsWith(message + " \"" + QDir::toNativeSeparators(path(file)) + "\". "),
             qPrintable(error));
    QVERIFY2(error.endsWith(reason), qPrintable(error));
    QVERIFY(!window->UnsavedChanges);
    // After any failed command the edited word and the language's file on disk are still as
    // openWords left them.
    QCOMPARE(window->EditedLanguage.WordAt(0)->Text, QByteArray("one"));
    TkvLanguage onDisk;
    QVERIFY(onDisk.LoadFromFile(path("l.kvlg")).Ok()); // the language's file is as it was
}

// QtNameFilters turns "name|patterns" pairs into Qt filter strings. Semicolons become spaces, an
// empty trailing pattern is dropped, and the patterns are added in parentheses unless the name
// already shows them.
void TestWindowCommands::qtNameFilters_data() {
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("shown");
    QTest::newRow("pattern added") << "Pascal Files|*.pas;" << QStringList{"Pascal Files (*.pas)"};
    QTest::newRow("pattern named once") << "Icons (*.ico)|*.ico" << QStringList{"Icons (*.ico)"};
    QTest::newRow("two entries, two patterns")
        << "Text|*.txt;*.text|All|*" << QStringList{"Text (*.txt *.text)", "All (*)"};
}

void TestWindowCommands::qtNameFilters() {
    QFETCH(QString, filter);
    QFETCH(QStringList, shown);
    QCOMPARE(QtNameFilters(filter), shown);
}

// The title names the file and carries the modified mark after every command that can change the file.
void TestWindowCommands::titleNamesTheFileAfterEveryCommand() {
    // Qt replaces "[*]" with the modified mark when the window is modified, and hides it
    // otherwise.
    QCOMPARE(window->windowTitle(), QStringLiteral("Untitled[*]"));
    openWords({{1, "one"}});
    QCOMPARE(window->windowTitle(), QStringLiteral("l.kvlg[*]"));
    window->Document->SetText(1, "two");
    window->SaveToLanguageFilekpl1->trigger();
    QCOMPARE(window->windowTitle(), QStringLiteral("l.kvlg[*]"));
    open("l.kvlg"); // the same file again
    QCOMPARE(window->windowTitle(), QStringLiteral("l.kvlg[*]"));
    window->CreateNewLanguage1->trigger();
    QCOMPARE(window->windowTitle(), QStringLiteral("Untitled[*]"));
    window->CreateNewLanguage1->trigger();
    QCOMPARE(window->windowTitle(), QStringLiteral("Untitled[*]"));
    window->Document->SetText(1, "x");
    QVERIFY(window->isWindowModified());
}

// A file opened by a name relative to the program's folder is remembered by its whole path, which still
// names it when the program runs elsewhere.
void TestWindowCommands::recentFilesAreWholePaths() {
    TkvLanguage language = languageWith({{1, "one"}});
    QVERIFY(language.SaveToFile(path("rel.kvlg")).Ok());
    const QString before = QDir::currentPath();
    // Changing the current folder makes "rel.kvlg" resolve to the fixture's file. It is put back
    // before the checks, so a failed check cannot leave the process in the test's folder.
    QVERIFY(QDir::setCurrent(dir.path()));
    const bool opened = window->Files->OpenDocument(QStringLiteral("rel.kvlg"));
    QDir::setCurrent(before);
    QVERIFY(opened);
    // Both the recent list's first entry and LastOpenFile hold the whole native path, not the
    // relative name that was opened.
    QCOMPARE(window->Files->RecentFiles->Files().value(0), QDir::toNativeSeparators(path("rel.kvlg")));
    QCOMPARE(window->Files->LastOpenFile, QDir::toNativeSeparators(path("rel.kvlg")));
}

QTEST_MAIN(TestWindowCommands)
#include "tst_window_commands.moc"
