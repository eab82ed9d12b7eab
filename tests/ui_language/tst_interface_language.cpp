/*
 * Drives the editor's main window, its add-word dialog and the change-language dialog through a
 * scripted platform, using language files written into a Languages folder inside a fresh temporary
 * folder. init builds the platform, the window and the add-word dialog for every test. create
 * builds the change-language dialog over that folder with the given settings, and applyFile
 * selects a file's row and calls the double-click handler, which applies that language. When the
 * window itself shows the dialog, platform->DialogScript acts on it while it is shown. The last
 * tests check the shipped language files and the program's built-in English texts.
 */
#include "AddWordFrmU.h"
#include "ChangeLangFrmU.h"
#include "kvHeaderPanel.h"
#include "kvLanguageEditorMnFrmU.h"
#include "kvLgEdConfig.h"
#include "kvListBox.h"
#include "kvProgram.h"
#include "kvScriptedPlatform.h"
#include "kvStatisticsLabel.h"
#include "kvTestFiles.h"
#include "kvUpDown.h"
#include "kvWordPanel.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace kvtest;

namespace {

// The fields are in the order the tests write them in brace lists: file name under Languages/,
// English and national names, author, comments, words by ID, and icon bytes, left empty for no
// icon.
struct LanguageFile {
    const char* name;
    QByteArray english;
    QByteArray national;
    QByteArray author;
    QByteArray comments;
    std::initializer_list<std::pair<quint32, QByteArray>> words;
    QByteArray icon;
};

} // namespace

// The editor's own interface texts from language files, and the change-language dialog.
class TestInterfaceLanguage : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void relabelsFromTheLanguageAndItsDefault();
    void wordsMissingEverywhereKeepTheBuiltInText();
    void word101AndTheSuffixesOnce();
    void captionsThatNeverChange();
    void rows();
    void preselection_data();
    void preselection();
    void showingRescansTheFolder();
    void enterDoubleClickAndApplyAgree_data();
    void enterDoubleClickAndApplyAgree();
    void applyWithAnEmptyListDoesNothing();
    void escLeavesWithoutApplying();
    void screenReadersHearTheLanguage();
    void refusedLanguageKeepsTheOneInUse();
    void translationThatLosesAPlaceIsNotUsed();
    void builtInEnglishIsTheShippedDefault();
    void shippedLanguages_data();
    void shippedLanguages();

private:
    // Names such as "Languages/B.kvlg" resolve inside the temporary folder; files under Languages/
    // are the ones the dialog lists.
    QString path(const QString& name) const { return dir.filePath(name); }
    void write(const LanguageFile& file);
    void create(const TkvLgEdConfig& config = {});
    void applyFile(const QString& name);

    QTemporaryDir dir;
    // init sets platform, window and addWordDialog, while dialog stays null until create.
    TkvScriptedPlatform* platform = nullptr;
    TkvLangEdtMnFrm* window = nullptr;
    TAddWordFrm* addWordDialog = nullptr;
    TChangeLangFrm* dialog = nullptr;
};

// The Languages folder must exist before create scans it. The add-word dialog returned here is the
// one whose texts the tests later check after a language is applied.
void TestInterfaceLanguage::init() {
    QDir(dir.path()).removeRecursively();
    QDir().mkpath(path("Languages"));
    platform = new TkvScriptedPlatform;
    window = new TkvLangEdtMnFrm(*platform);
    addWordDialog = AttachAddWordDialog(*window, *platform);
}

// Setting dialog back to null keeps a later test that never calls create from deleting the same
// pointer again in its own cleanup.
void TestInterfaceLanguage::cleanup() {
    delete dialog;
    dialog = nullptr;
    delete window;
    delete platform;
}

// languageWith builds the words, and the header fields are then set from the struct. A failed save
// marks the test failed; QVERIFY returns only from write, so the calling test goes on.
void TestInterfaceLanguage::write(const LanguageFile& file) {
    TkvLanguage language = languageWith(file.words);
    language.EnglishName = file.english;
    language.NationalName = file.national;
    language.Author = file.author;
    language.Comments = file.comments;
    // HasIcon is true only when icon bytes are given and LoadFromBytes accepts them.
    language.HasIcon = !file.icon.isEmpty() && language.Icon.LoadFromBytes(file.icon);
    QVERIFY(language.SaveToFile(path(QStringLiteral("Languages/") + QLatin1String(file.name))).Ok());
}

// The pointer is overwritten without deleting an earlier dialog. Tests call create once, and
// shippedLanguages deletes the dialog itself before making another.
void TestInterfaceLanguage::create(const TkvLgEdConfig& config) {
    dialog = new TChangeLangFrm(*window, *platform, path("Languages/"), config);
}

// The row comes from the file name through IndexOfFile; selecting it and calling the double-click
// handler applies the language as enterDoubleClickAndApplyAgree shows a real double click does.
void TestInterfaceLanguage::applyFile(const QString& name) {
    const int row = dialog->InterfaceLanguageList->IndexOfFile(name);
    dialog->LangListKLB->SetItemIndex(row);
    dialog->LangListKLBDblClick();
}

// Word 105 comes from German, and word 104 comes from Default.kvlg because German lacks it. Word
// 110 comes from German. Default.kvlg's word 130 is not used for the Apply button.
void TestInterfaceLanguage::relabelsFromTheLanguageAndItsDefault() {
    write({"Default.kvlg",
           "English",
           "English",
           "",
           "",
           {{104, "Default change"}, {105, "Default new"}, {130, "Use"}},
           {}});
    write({"German.kvlg", "German", "Deutsch", "", "", {{105, "Neue Sprache"}, {110, "Kodierung:"}}, {}});
    create();
    applyFile("German.kvlg");
    QCOMPARE(window->CreateNewLanguage1->text(), QStringLiteral("Neue Sprache"));
    QCOMPARE(window->Header->Label1->text(), QStringLiteral("Kodierung:"));
    QCOMPARE(window->ChangeLanguage1->text(), QStringLiteral("Default change")); // from Default.kvlg
    QCOMPARE(dialog->ApplyBtn->text(), QStringLiteral("Apply")); // word 130 takes its own fallback only
    // Applying a language also closes the dialog.
    QVERIFY(!dialog->isVisible());
}

// Word 105 is present but empty, so its caption becomes empty. Words absent from the language,
// with no Default.kvlg in the folder, keep the built-in English captions.
void TestInterfaceLanguage::wordsMissingEverywhereKeepTheBuiltInText() {
    write({"Sparse.kvlg", "Sparse", "", "", "", {{105, ""}}, {}});
    create();
    applyFile("Sparse.kvlg");
    QCOMPARE(window->CreateNewLanguage1->text(), QString()); // present, if empty
    QCOMPARE(window->OpenLanguageFile1->text(), QStringLiteral("&Open language file"));
    QCOMPARE(window->Header->Label2->text(), QStringLiteral("Language name in English:"));
    QCOMPARE(window->AddWordBtn->text(), QStringLiteral("Add new word [Ctrl+W]"));
    QCOMPARE(addWordDialog->StaticText1->text(), QStringLiteral("Word Index:"));
}

// Applying twice must still give "Add [Ctrl+W]": the shortcut suffix is appended to the word once,
// not to the caption already shown. Word 101 also titles the add-word dialog and labels its
// button.
void TestInterfaceLanguage::word101AndTheSuffixesOnce() {
    write({"Short.kvlg", "Short", "", "", "", {{101, "Add"}, {102, "Del"}, {120, "Value:"}}, {}});
    create();
    applyFile("Short.kvlg");
    applyFile("Short.kvlg");
    QCOMPARE(window->AddWordMI->text(), QStringLiteral("Add"));
    QCOMPARE(window->AddWordBtn->text(), QStringLiteral("Add [Ctrl+W]"));
    QCOMPARE(window->DeleteWordBtn->text(), QStringLiteral("Del [Shift+Del]"));
    QCOMPARE(addWordDialog->windowTitle(), QStringLiteral("Add"));
    QCOMPARE(addWordDialog->AddWordDlgBtn->text(), QStringLiteral("Add"));
    QCOMPARE(addWordDialog->StaticText2->text(), QStringLiteral("Value:"));
}

// Words 0, 117 and 118 are in the file, yet the window title still shows the document, the dialog
// title stays English, and Label3 keeps "/"; only word 100 relabels the File menu.
void TestInterfaceLanguage::captionsThatNeverChange() {
    write({"All.kvlg", "All", "", "", "", {{0, "zero"}, {100, "Datei"}, {117, "x"}, {118, "y"}}, {}});
    create();
    applyFile("All.kvlg");
    QCOMPARE(window->windowTitle(), QStringLiteral("Untitled[*]")); // the document's name, not a word
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Change Language"));
    QCOMPARE(window->Header->Label3->text(), QStringLiteral("/"));
    QCOMPARE(window->File1->text(), QStringLiteral("Datei"));
}

// Broken.kvlg has a decodable icon directory but no image that decodes, so the dialog lists three
// of the four files, in the order English, French, Plain rather than the order they were written.
void TestInterfaceLanguage::rows() {
    write(
        {"French.kvlg", "French", "Francais", "Translator", "none", {{1, "x"}}, readFile(":/flags/uk.ico")});
    write({"Plain.kvlg", "Plain", "Plain", "A", "B", {{1, "x"}}, {}});
    write({"Default.kvlg", "English", "English", "", "", {{1, "x"}}, {}});
    // An icon whose directory is right but whose image does not decode: the language is not offered.
    write({"Broken.kvlg", "Broken", "Broken", "", "", {{1, "x"}}, tinyIcon()});
    create();
    // Three rows, because the broken-icon language is left out.
    QCOMPARE(dialog->LangListKLB->ItemsCount(), 3);
    QStringList items, signs;
    QList<bool> pictures;
    for (int row = 0; row < 3; ++row) {
        QPixmap picture;
        QString item, sign;
        // For each row the handler fills a picture, an "English / National" text, and a sign made
        // of author and comments as "author  { comments }".
        dialog->LangListKLBGetItems(dialog->LangListKLB, row, picture, item, sign);
        items << item;
        signs << sign;
        pictures << !picture.isNull();
    }
    QCOMPARE(items, (QStringList{"English / English", "French / Francais", "Plain / Plain"}));
    QCOMPARE(signs[1], QStringLiteral("Translator  { none }"));
    // Only French carries a loaded flag; the rows without an icon get a null picture.
    QCOMPARE(pictures, (QList<bool>{false, true, false}));
}

// languageId is the row stored in the settings and languageFile is the remembered path. When the
// row disagrees, the file name wins, matched regardless of folder and case. An unknown name leaves
// row 0 selected whatever the row says.
void TestInterfaceLanguage::preselection_data() {
    QTest::addColumn<int>("languageId");
    QTest::addColumn<QString>("languageFile");
    QTest::addColumn<int>("selected");
    QTest::newRow("row and file agree") << 2 << "Languages/C.kvlg" << 2;
    QTest::newRow("row moved: found by name") << 0 << "Languages/C.kvlg" << 2;
    QTest::newRow("name in another folder and case") << 0 << "elsewhere/c.KVLG" << 2;
    QTest::newRow("no such file") << 1 << "Languages/Z.kvlg" << 0;
}

void TestInterfaceLanguage::preselection() {
    QFETCH(int, languageId);
    QFETCH(QString, languageFile);
    QFETCH(int, selected);
    for (const auto& [file, name] : {std::pair{"A.kvlg", "A"}, {"B.kvlg", "B"}, {"C.kvlg", "C"}})
        write({file, name, name, "", "", {{100, name}}, {}});
    // The settings are built as {row, file, …} with the third member left default.
    create({languageId, path(languageFile), {}});
    QCOMPARE(dialog->LangListKLB->ItemIndex(), selected);
}

// The dialog made by create lists only One. Triggering the menu item shows a dialog that counts 2
// rows, so showing it rereads the folder.
void TestInterfaceLanguage::showingRescansTheFolder() {
    write({"One.kvlg", "One", "", "", "", {{1, "x"}}, {}});
    create();
    QVERIFY(window->HasInterfaceLanguages());
    write({"Two.kvlg", "Two", "", "", "", {{1, "x"}}, {}});
    int rows = 0;
    // DialogScript runs while the dialog is shown, so the count taken inside is the list as it is
    // at show time.
    platform->DialogScript = [&rows](QDialog& shown) {
        rows = static_cast<TChangeLangFrm&>(shown).LangListKLB->ItemsCount();
    };
    window->ChangeLanguage1->trigger();
    QCOMPARE(rows, 2);
}

void TestInterfaceLanguage::enterDoubleClickAndApplyAgree_data() {
    QTest::addColumn<QString>("how");
    QTest::newRow("Enter") << "Enter";
    QTest::newRow("double click") << "double click";
    QTest::newRow("Apply") << "Apply";
}

// All three ways pick row 1 (B). Each must close the dialog, relabel the File menu with B's word
// 100, and record B's path as the language in use.
void TestInterfaceLanguage::enterDoubleClickAndApplyAgree() {
    QFETCH(QString, how);
    write({"A.kvlg", "A", "", "", "", {{100, "A file"}}, {}});
    write({"B.kvlg", "B", "", "", "", {{100, "B file"}}, {}});
    create();
    platform->DialogScript = [&how](QDialog& shown) {
        auto& changeLanguage = static_cast<TChangeLangFrm&>(shown);
        TkvListBox* list = changeLanguage.LangListKLB;
        // 40 pixels in and half an item below the first row's height, which is the middle of the
        // second row.
        const QPoint secondRow(40, list->ItemHeight() + list->ItemHeight() / 2);
        if (how == QLatin1String("Enter")) {
            list->SetItemIndex(1);
            QTest::keyClick(list, Qt::Key_Return);
        } else if (how == QLatin1String("double click")) {
            QTest::mouseDClick(list, Qt::LeftButton, {}, secondRow);
        } else {
            list->SetItemIndex(1);
            QTest::mouseClick(changeLanguage.ApplyBtn, Qt::LeftButton);
        }
        QVERIFY(!shown.isVisible());
    };
    window->ChangeLanguage1->trigger();
    QCOMPARE(window->File1->text(), QStringLiteral("B file"));
    // InterfaceLanguage.FileName holds the full path of the applied file.
    QCOMPARE(dialog->InterfaceLanguage.FileName, path("Languages/B.kvlg"));
}

// A is applied first. In the shown dialog, Down moves the selection toward B before Esc closes it.
void TestInterfaceLanguage::escLeavesWithoutApplying() {
    write({"A.kvlg", "A", "", "", "", {{100, "A file"}}, {}});
    write({"B.kvlg", "B", "", "", "", {{100, "B file"}}, {}});
    create();
    applyFile("A.kvlg");
    platform->DialogScript = [](QDialog& shown) {
        TkvListBox* list = static_cast<TChangeLangFrm&>(shown).LangListKLB;
        list->setFocus();
        // The list has focus, so the arrow key moves the list's selection rather than another
        // control's.
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Escape);
        QVERIFY(!shown.isVisible());
    };
    window->ChangeLanguage1->trigger();
    QCOMPARE(window->File1->text(), QStringLiteral("A file"));
    QCOMPARE(dialog->LangListKLB->ItemIndex(),
             dialog->InterfaceLanguageList->IndexOfFile(path("Languages/A.kvlg")));
}

// What a screen reader says of the controls that have no label of their own follows the interface language;
// the add-word dialog's boxes are named by their labels.
void TestInterfaceLanguage::screenReadersHearTheLanguage() {
    // Words 278 to 287 name controls that have no label. The %1 in 284, 286 and 287 is filled with
    // word 122's "Version:" without its colon. Word 119 names the add-word index box through its
    // label.
    write({"German.kvlg",
           "German",
           "Deutsch",
           "",
           "",
           {{119, "Index:"},
            {122, "Version:"},
            {278, "W\xF6rter"},
            {279, "Wort"},
            {280, "Wort-ID"},
            {281, "Standardwort"},
            {282, "Statistik"},
            {283, "Flagge"},
            {284, "%1 schrittweise"},
            {285, "Sprachen"},
            {286, "%1 erh\xF6hen"},
            {287, "%1 verringern"}},
           {}});
    create();
    applyFile("German.kvlg");
    // The accessible Name is the text a screen reader announces for the control.
    const auto name = [](QObject* control) {
        return QAccessible::queryAccessibleInterface(control)->text(QAccessible::Name);
    };
    QCOMPARE(name(window->Words->LangLB), QString::fromUtf8("Wörter"));
    QCOMPARE(name(window->Words->WordEdt), QStringLiteral("Wort"));
    QCOMPARE(name(window->Words->WorIndexEdt), QStringLiteral("Wort-ID"));
    QCOMPARE(name(window->Words->DefWordEdt), QStringLiteral("Standardwort"));
    QCOMPARE(name(window->StatisticsLbl), QStringLiteral("Statistik"));
    QCOMPARE(name(window->Header->LangImg), QStringLiteral("Flagge"));
    QCOMPARE(name(window->Header->UpDown1), QStringLiteral("Version schrittweise"));
    // The up-down holds two tool buttons, the first named by word 286 and the second by word 287.
    const QList<QToolButton*> arrows = window->Header->UpDown1->findChildren<QToolButton*>();
    QCOMPARE(arrows.size(), 2);
    QCOMPARE(name(arrows[0]), QString::fromUtf8("Version erhöhen"));
    QCOMPARE(name(arrows[1]), QStringLiteral("Version verringern"));
    QCOMPARE(name(dialog->LangListKLB), QStringLiteral("Sprachen"));
    QCOMPARE(name(addWordDialog->WordIndexEdt), QStringLiteral("Index:"));
}

// The only file is removed after create, so the dialog shown by the menu item finds no rows. Apply
// then leaves the built-in "&File" caption and an empty remembered file name.
void TestInterfaceLanguage::applyWithAnEmptyListDoesNothing() {
    write({"A.kvlg", "A", "", "", "", {{100, "A file"}}, {}});
    create();
    QFile::remove(path("Languages/A.kvlg"));
    platform->DialogScript = [](QDialog& shown) {
        auto& changeLanguage = static_cast<TChangeLangFrm&>(shown);
        QCOMPARE(changeLanguage.LangListKLB->ItemsCount(), 0);
        changeLanguage.ApplyBtn->click();
    };
    window->ChangeLanguage1->trigger();
    QCOMPARE(window->File1->text(), QStringLiteral("&File"));
    QCOMPARE(dialog->InterfaceLanguage.FileName, QString());
}

// A language file damaged since the dialog listed it: the dialog says why, and the language in use, its
// texts and the row the settings keep stay as they were.
void TestInterfaceLanguage::refusedLanguageKeepsTheOneInUse() {
    // Good is applied first and its row is kept, so the refusal can be checked against the state
    // it leaves.
    write({"Good.kvlg", "Good", "Good", "", "", {{105, "Good new"}}, {}});
    write({"Bad.kvlg", "Bad", "Bad", "", "", {{105, "Bad new"}}, {}});
    create();
    applyFile("Good.kvlg");
    const int goodRow = dialog->LangListKLB->ItemIndex();
    // Four letters followed by 40 bytes of 0xFF replace Bad.kvlg after it was listed, so loading
    // it is refused with one error naming the file.
    writeFile(path("Languages/Bad.kvlg"), QByteArray("KLGF") + QByteArray(40, '\xFF'));
    applyFile("Bad.kvlg");
    QCOMPARE(platform->Errors.size(), 1);
    QVERIFY(platform->Errors.first().contains(QStringLiteral("Bad.kvlg")));
    QCOMPARE(window->CreateNewLanguage1->text(), QStringLiteral("Good new"));
    QCOMPARE(dialog->InterfaceLanguage.FileName, path("Languages/Good.kvlg"));
    QCOMPARE(dialog->LangListKLB->ItemIndex(), goodRow);
}

// The program's built-in English texts are those of the shipped English language, read from its source.
// A translation without a place that the program fills in would lose the value: the English text stands.
void TestInterfaceLanguage::translationThatLosesAPlaceIsNotUsed() {
    // Word 200 uses %s and %n, which the program does not fill, so it drops a place of the English
    // text. Words 201 and 205 keep their %1 and %2 places.
    write({"Bad.kvlg",
           "Bad",
           "Bad",
           "",
           "",
           {{200, "Cannot open %s %n"}, {201, "Datei \"%1\" nicht erstellt. %2"}, {205, "%1 exportiert"}},
           {}});
    create();
    applyFile("Bad.kvlg");
    // EnglishProgramText gives the built-in text that the window falls back to.
    QCOMPARE(window->Text(TkvText::CannotOpenFile), EnglishProgramText(TkvText::CannotOpenFile));
    QCOMPARE(window->Text(TkvText::CannotCreateFile), QStringLiteral("Datei \"%1\" nicht erstellt. %2"));
    QCOMPARE(window->Text(TkvText::ExportReport), QStringLiteral("%1 exportiert"));
}

// Default.txt holds lines of the form "ID=text". Each program text must equal the shipped text
// stored under its ID.
void TestInterfaceLanguage::builtInEnglishIsTheShippedDefault() {
    QFile source(QStringLiteral(KVLG_LANGUAGE_SOURCES "/Default.txt"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    QMap<quint32, QString> shipped;
    // Carriage returns are removed before splitting, so CRLF files parse the same as LF files, and
    // lines with no '=' after the first character are skipped.
    for (const QByteArray& line : source.readAll().replace('\r', QByteArray()).split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            shipped.insert(line.left(equals).toUInt(), QString::fromUtf8(line.mid(equals + 1)));
    }
    // AllProgramTexts lists every TkvText, and each value is used as its word ID in the map.
    for (const TkvText text : AllProgramTexts())
        QCOMPARE(EnglishProgramText(text), shipped.value(quint32(text)));
}

// encoding is the language's code, 0 for English and German, 16 for Russian and 3 for Japanese.
// file1 is the File menu caption, and cancel is what Qt's translator must give once the language
// is applied.
void TestInterfaceLanguage::shippedLanguages_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("encoding");
    QTest::addColumn<QString>("national");
    QTest::addColumn<QString>("file1");
    QTest::addColumn<QString>("cancel"); // Qt's own Cancel button
    QTest::newRow("English") << "Default.kvlg" << 0 << "English"
                             << "&File"
                             << "Cancel";
    QTest::newRow("German") << "German.kvlg" << 0 << "Deutsch"
                            << "&Datei"
                            << "Abbrechen";
    QTest::newRow("Russian") << "Russian.kvlg" << 16 << QString::fromUtf8("Русский")
                             << QString::fromUtf8("&Файл") << QString::fromUtf8("Отмена");
    QTest::newRow("Japanese") << "Japanese.kvlg" << 3 << QString::fromUtf8("日本語")
                              << QString::fromUtf8("ファイル(&F)") << QString::fromUtf8("キャンセル");
}

void TestInterfaceLanguage::shippedLanguages() {
    QFETCH(QString, file);
    QFETCH(int, encoding);
    QFETCH(QString, national);
    QFETCH(QString, file1);
    QFETCH(QString, cancel);
    // KVLG_LANGUAGES_DIR is the folder of the built language files, so this checks what ships
    // rather than files written by the test.
    const QString shipped = QStringLiteral(KVLG_LANGUAGES_DIR "/") + file;
    TkvLanguage language;
    QVERIFY2(language.LoadFromFile(shipped).Ok(), qPrintable(shipped));
    QCOMPARE(language.Encoding, encoding);
    QVERIFY(language.HasIcon);
    // The codec for the file's own encoding turns stored bytes into the QStrings that the checks
    // compare.
    const TkvTextCodec codec(encoding);
    QCOMPARE(codec.Decode(language.NationalName), national);

    // Every word that the windows take their texts from, the save question, the Apply button and the
    // program's own texts.
    QSet<int> used{121, 130};
    for (const TkvText text : AllProgramTexts())
        used.insert(int(text));
    create();
    // Every window child with a positive Tag property takes its caption from the word with that
    // ID, so each such word must exist.
    for (QObject* component : window->findChildren<QObject*>()) {
        if (const int tag = component->property("Tag").toInt(); tag > 0)
            used.insert(tag);
    }
    // The places that take a count: a word joined to the number would need a form per number ("1 words").
    // Japanese nouns have one form for every number.
    const QMap<int, QList<int>> counts{{204, {1, 2}}, {205, {1}},    {206, {1}}, {207, {1}}, {225, {1}},
                                       {246, {4, 5}}, {247, {1}},    {261, {1}}, {298, {1}}, {305, {1}},
                                       {306, {1}},    {307, {1}},    {308, {1}}, {309, {1}}, {310, {1}},
                                       {311, {1}},    {314, {1, 2}}, {325, {1}}};
    // Only Japanese is exempt from the joined-count check.
    const bool hasPluralForms = file != "Japanese.kvlg";
    // Each used word must exist, decode to non-empty text with no replacement character, and, from
    // ID 200 on, contain %1 to %6 exactly as often as the built-in English.
    for (const int id : used) {
        quint32 index = 0;
        QVERIFY2(language.Find(quint32(id), index), qPrintable(QStringLiteral("word %1").arg(id)));
        const QString text = codec.Decode(language.WordAt(index)->Text);
        QVERIFY(!text.isEmpty());
        QVERIFY2(!text.contains(QChar::ReplacementCharacter), qPrintable(text));
        // A translation keeps the places where the program puts its values.
        if (id >= 200) {
            // TkvText(id) works because the program texts use their word IDs as values, as
            // builtInEnglishIsTheShippedDefault relies on too.
            const QString english = EnglishProgramText(TkvText(id));
            for (int place = 1; place <= 6; ++place) {
                const QString marker = QStringLiteral("%") + QString::number(place);
                QVERIFY2(text.count(marker) == english.count(marker), qPrintable(text));
            }
        }
        for (const int place : counts.value(id)) {
            // For place 1 the pattern is %1, whitespace, then a letter, which matches "%1
            // Dateien". For languages with plural forms any such match fails.
            const QRegularExpression joined(QStringLiteral("%%1\\s+\\p{L}").arg(place));
            QVERIFY2(!hasPluralForms || !joined.match(text).hasMatch(), qPrintable(text));
        }
    }

    // A new dialog whose settings name the shipped file at row 0 applies that language as soon as
    // it is built, so File1 and the program texts show the shipped words right away.
    delete dialog;
    dialog = new TChangeLangFrm(*window, *platform, QStringLiteral(KVLG_LANGUAGES_DIR "/"),
                                TkvLgEdConfig{0, shipped, {}});
    QCOMPARE(window->File1->text(), file1);
    QCOMPARE(window->Text(TkvText::FileNotFound),
             codec.Decode(language.WordAt(language.NearestIndex(209))->Text));
    // Every menu and item has an accelerator, and no two in one menu share it.
    const auto mnemonic = [](const QString& caption) {
        // The key is the lowered character after the first '&'. A caption with no '&', or one
        // ending in '&', gives a null QChar, and that fails the check.
        const qsizetype at = caption.indexOf(u'&');
        return at >= 0 && at + 1 < caption.size() ? caption[at + 1].toLower() : QChar();
    };
    // The menu bar and every QMenu child are checked, each against its own set of keys.
    QList<QWidget*> menus{window->menuBar()};
    for (QMenu* menu : window->findChildren<QMenu*>())
        menus << menu;
    for (QWidget* menu : menus) {
        QSet<QChar> used;
        for (const QAction* action : menu->actions()) {
            if (action->isSeparator() || action->text().isEmpty() || !action->property("Tag").isValid())
                continue; // the recent files are file names
            const QChar key = mnemonic(action->text());
            QVERIFY2(!key.isNull(), qPrintable(action->text()));
            QVERIFY2(!used.contains(key), qPrintable(action->text()));
            used.insert(key);
        }
    }
    // The figures of the status bar follow the interface language at once.
    QCOMPARE(window->StatisticsLbl->text(), window->Text(TkvText::NoReference).arg(0));
    // QCoreApplication::translate returns the language's Cancel, so the texts of Qt's own buttons
    // follow the applied language too.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), cancel);
}

QTEST_MAIN(TestInterfaceLanguage)
#include "tst_interface_language.moc"
