/*
 * Drives the main window through a long seeded run of random user actions. After each action it
 * checks that the kept word figures and list rows match a fresh recount, and after each save it
 * checks that rereading the file gives back what the window shows. randomUse seeds the generator,
 * writes two starting language files and loops over act. act picks a menu command, typing into a
 * box, a key press in the list or a view change. Menu commands fill the scripted platform's answer
 * queues and dialog script before triggering, so every question and file dialog a command opens is
 * answered from them.
 */
#include "AddWordFrmU.h"
#include "kvFindBar.h"
#include "kvHeaderPanel.h"
#include "kvListBox.h"
#include "kvTestFiles.h"
#include "kvWindowFixture.h"
#include "kvWordPanel.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRandomGenerator>
#include <QtTest>
#include <functional>

using namespace kvtest;

// A monkey in the main window: a seeded random run of what a user does (menu commands with any answer to
// their dialogs, typing of any text into any box, moves in the list, searches, imports of random text
// files, saves and opens). After every save the file read back holds what the window holds; nothing may
// crash, and the sanitizers stay silent. KV_MONKEY_ACTIONS and KV_MONKEY_SEED set the run's length and
// seed (scripts/run-monkey.sh).
class TestMonkey : public QObject, TkvWindowFixture {
    Q_OBJECT

private slots:
    // Each test function gets a fresh window from the fixture, and cleanup tears it down again.
    void init() { StartWindow(); }
    void cleanup() { StopWindow(); }
    void randomUse();

private:
    // Draws an integer in [0, n) from the seeded generator, so the same seed replays the same run.
    int below(int n) { return int(random.bounded(quint32(n))); }
    QString anyText();
    QByteArray anyWordText();
    QString anyFile(const QString& extension);
    void act();
    void menuCommand();
    void typeSomewhere();
    void moveInTheList();
    void changeTheView();
    void verifyFiguresAreCurrent();
    void verifySaved(const QString& fileName);

    // Seeded once in randomUse, and every random choice of the run draws from it, so the order of
    // the draws decides the whole run.
    QRandomGenerator random;
    // Counts read-backs that passed every comparison in verifySaved; randomUse fails a run of 500
    // or more actions that leaves it at zero.
    int saves = 0;
};

// Builds a string from pieces mixing ASCII, format-like tokens, letters of several scripts, a
// character outside the basic plane (two UTF-16 units), tabs and both kinds of line break.
QString TestMonkey::anyText() {
    static const QStringList pieces{"a",      "Z",      " ",      "=",          "%1",     "&",      "0",
                                    "9",      "$1F",    "-",      "\u00e9",     "\u00df", "\u20ac", "\u03a9",
                                    "\u0416", "\u65e5", "\u0d12", "\U0001F600", "\t",     "\n",     "\r\n"};
    QString text;
    // One draw in 20 asks for at least 40000 units, otherwise 0 to 11; the loop stops only once
    // the size reaches length, so a piece can overshoot it (length 3, pieces "%1" then "$1F" gives
    // 5 units), and length 0 gives an empty string.
    const int length = below(20) == 0 ? 40000 : below(12);
    while (text.size() < length)
        text += pieces[below(int(pieces.size()))];
    return text;
}

// Raw bytes for the word part of an imported line, 0 to 29 of them.
QByteArray TestMonkey::anyWordText() {
    QByteArray text;
    const int length = below(30);
    for (int i = 0; i < length; ++i)
        text += char(below(4) == 0 ? 0x80 + below(128) : 0x20 + below(95));
    return text;
}

// Only four names, f0 to f3, exist per extension, so opens, saves, imports and exports keep
// landing on the same files; f0.kvlg is the one randomUse writes first.
QString TestMonkey::anyFile(const QString& extension) {
    return path(QStringLiteral("f%1.%2").arg(below(4)).arg(extension));
}

// Loads the saved file into a fresh language and compares the words in order by ID and text, then
// the header fields; a failed comparison returns early, so saves only counts read-backs that
// matched fully.
void TestMonkey::verifySaved(const QString& fileName) {
    const TkvLanguage& shown = window->EditedLanguage;
    TkvLanguage saved;
    QVERIFY2(saved.LoadFromFile(fileName).Ok(), qPrintable(fileName));
    QCOMPARE(saved.Count(), shown.Count());
    for (quint32 i = 0; i < shown.Count(); ++i) {
        QCOMPARE(saved.WordAt(i)->ID, shown.WordAt(i)->ID);
        QCOMPARE(saved.WordAt(i)->Text, shown.WordAt(i)->Text);
    }
    // Header strings are compared with the shown text cut by CutHeaderText, to NameLength for
    // names and CommentsLength for comments.
    QCOMPARE(saved.EnglishName, CutHeaderText(shown.EnglishName, NameLength));
    QCOMPARE(saved.NationalName, CutHeaderText(shown.NationalName, NameLength));
    QCOMPARE(saved.Author, CutHeaderText(shown.Author, NameLength));
    QCOMPARE(saved.Comments, CutHeaderText(shown.Comments, CommentsLength));
    QCOMPARE(saved.Encoding, shown.Encoding);
    QCOMPARE(saved.LanguageVersion, shown.LanguageVersion);
    QCOMPARE(saved.LangID, shown.LangID);
    QCOMPARE(saved.AppGUID, shown.AppGUID);
    QCOMPARE(saved.HasIcon, shown.HasIcon);
    // The icon bytes are compared only when the window's language says it has an icon.
    if (shown.HasIcon)
        QCOMPARE(saved.Icon.Bytes(), shown.Icon.Bytes());
    ++saves;
}

void TestMonkey::menuCommand() {
    // Answers left unused by an earlier command are cleared, so they cannot answer this command's
    // dialogs.
    platform->Answers.clear();
    platform->FileAnswers.clear();
    // Three random Yes/No/Cancel answers for whatever questions the command asks.
    for (int i = 0; i < 3; ++i)
        platform->Answers << std::array{TkvAnswer::Yes, TkvAnswer::No, TkvAnswer::Cancel}[size_t(below(3))];
    // One file dialog in five is cancelled (nullopt); otherwise it answers one of the four test
    // files with the given extension.
    const auto answerFile = [this](const QString& extension) {
        platform->FileAnswers << (below(5) == 0 ? std::nullopt : std::optional(anyFile(extension)));
    };
    // Only the add-word dialog is filled in. One time in four it is closed without adding;
    // otherwise it gets an index from 0 to 59 and at most 50 characters, then its add button is
    // clicked.
    platform->DialogScript = [this](QDialog& dialog) {
        auto* addWord = qobject_cast<TAddWordFrm*>(&dialog);
        if (!addWord || below(4) == 0)
            return; // closed without adding
        addWord->WordIndexEdt->setText(QString::number(below(60)));
        addWord->WordEdt->setText(anyText().left(50));
        addWord->AddWordDlgBtn->click();
    };
    // Taken before the command, so a save that reported an error can be told apart from one that
    // did not.
    const int errorsBefore = int(platform->Errors.size());
    // Ten outcomes: Save and Save as share cases 2 and 3, and the default case sets the encoding.
    switch (below(10)) {
    case 0:
        window->CreateNewLanguage1->trigger();
        break;
    case 1:
        // Two file answers, because a Yes to the save question leads through Save as before the
        // open dialog (see tst_saving's saveQuestion).
        answerFile(QStringLiteral("kvlg"));
        answerFile(QStringLiteral("kvlg"));
        window->OpenLanguageFile1->trigger();
        break;
    case 2:
    case 3: {
        answerFile(QStringLiteral("kvlg"));
        answerFile(QStringLiteral("kvlg"));
        const QString before = window->EditedLanguage.FileName;
        const QByteArray beforeBytes = readFile(before);
        (below(2) ? window->SaveToLanguageFilekpl1 : window->SaveAsLanguageMI)->trigger();
        // A save happened when the file is another one now, or its bytes changed; a save that was
        // cancelled, refused or failed left the file as it was.
        const QString saved = window->EditedLanguage.FileName;
        // Saving to the same file with identical bytes counts as no write, so such a save goes
        // unchecked, as does one that leaves no file name.
        const bool wrote = !saved.isEmpty() && (saved != before || readFile(saved) != beforeBytes);
        // A save that added an error is not read back.
        if (wrote && int(platform->Errors.size()) == errorsBefore)
            verifySaved(saved);
        break;
    }
    case 4: {
        // A text file of random lines, some of them words.
        QByteArray text;
        // Up to 29 lines; two in three start with an ID from 0 to 79 and "=", the rest with "x",
        // and each ends in CRLF or LF at random.
        for (int i = below(30); i > 0; --i)
            text += (below(3) ? QByteArray::number(below(80)) + "=" : QByteArray("x")) + anyWordText() +
                    (below(2) ? "\r\n" : "\n");
        const QString file = anyFile(QStringLiteral("txt"));
        writeFile(file, text);
        // The import's file dialog is always answered, never cancelled.
        platform->FileAnswers << file;
        window->ImportFromText1->trigger();
        break;
    }
    case 5:
        answerFile(QStringLiteral("txt"));
        window->ExportToText1->trigger();
        break;
    case 6:
        answerFile(QStringLiteral("pas"));
        window->ExportConstantstoPascall1->trigger();
        break;
    case 7:
        window->AddWordMI->trigger();
        break;
    case 8:
        window->DeleteWord1->trigger();
        break;
    default:
        // Sets the encoding combo box directly, without a menu command.
        window->Header->EncodingCB->setCurrentIndex(below(EncodingCount));
        break;
    }
}

void TestMonkey::typeSomewhere() {
    // The word editor, the header's line edits and both find boxes.
    const std::array<QLineEdit*, 10> boxes{
        window->Words->WordEdt,    window->Header->LangNameEngEdt, window->Header->LangNameNationalEdt,
        window->Header->AutorEdt,  window->Header->WWWEdt,         window->Header->LangVerEdt,
        window->Header->LangIDEdt, window->Header->GUIDEdt,        window->Find->FindEdt,
        window->Find->FindIDEdt};
    QLineEdit* box = boxes[size_t(below(int(boxes.size())))];
    box->setFocus();
    // Half the time the whole content is selected, so the new text replaces it.
    if (below(2))
        box->selectAll();
    const QString text = anyText();
    // Texts over 100 units (the 40000 case) and one in three of the others are inserted in one
    // step; the rest go through typeText as key events.
    if (text.size() > 100 || below(3) == 0)
        box->insert(text); // a paste, line breaks and all
    else
        typeText(box, text);
    // One time in three a Return or Backspace follows.
    if (below(3) == 0)
        QTest::keyClick(box, below(2) ? Qt::Key_Return : Qt::Key_Backspace);
}

void TestMonkey::moveInTheList() {
    // Navigation keys, Return, Ctrl shortcuts and F3 with and without Shift, each sent to the list
    // with its modifiers.
    static const std::array<QKeyCombination, 14> keys{
        Qt::Key_Up,           Qt::Key_Down,          Qt::Key_PageUp,       Qt::Key_PageDown,
        Qt::Key_Home,         Qt::Key_End,           Qt::Key_Return,       Qt::CTRL | Qt::Key_J,
        Qt::CTRL | Qt::Key_K, Qt::CTRL | Qt::Key_Z,  Qt::CTRL | Qt::Key_Y, Qt::CTRL | Qt::Key_B,
        Qt::Key_F3,           Qt::SHIFT | Qt::Key_F3};
    window->Words->LangLB->setFocus();
    const QKeyCombination key = keys[size_t(below(int(keys.size())))];
    QTest::keyClick(window->Words->LangLB, key.key(), key.keyboardModifiers());
}

void TestMonkey::changeTheView() {
    // Half the time one of the two orders is triggered, otherwise one of the three filters.
    const std::array orders{window->ByPosition1, window->ById1};
    const std::array filters{window->AllWords1, window->MissingWords1, window->ProblemWords1};
    (below(2) ? orders[size_t(below(2))] : filters[size_t(below(3))])->trigger();
}

// The figures kept after each edit are those of all words checked anew.
void TestMonkey::verifyFiguresAreCurrent() {
    // Rebuilt from scratch with the window's codecs, so any drift in the figures the window
    // updates after each edit shows up as a mismatch.
    TkvWordStatus fresh;
    fresh.Rebuild(window->EditedLanguage, window->Codecs());
    const TkvWordStatus& kept = window->Status;
    QCOMPARE(kept.Translated(), fresh.Translated());
    QCOMPARE(kept.Missing(), fresh.Missing());
    QCOMPARE(kept.Extra(), fresh.Extra());
    QCOMPARE(kept.ProblemIds(), fresh.ProblemIds());
    // The list box must show exactly the rows the window keeps.
    QCOMPARE(window->Words->LangLB->ItemsCount(), window->Rows.Count());
}

void TestMonkey::act() {
    // Typing gets two of the five draws; menu commands, list moves and view changes get one each.
    switch (below(5)) {
    case 0:
        menuCommand();
        break;
    case 4:
        changeTheView();
        break;
    case 1:
    case 2:
        typeSomewhere();
        break;
    default:
        moveInTheList();
        break;
    }
}

void TestMonkey::randomUse() {
    // qEnvironmentVariableIntValue gives 0 for a value that is not a number, which makes a run of
    // no actions.
    const int actions = qEnvironmentVariableIsSet("KV_MONKEY_ACTIONS")
                            ? qEnvironmentVariableIntValue("KV_MONKEY_ACTIONS")
                            : 2000;
    const quint32 seed = qEnvironmentVariableIsSet("KV_MONKEY_SEED")
                             ? quint32(qEnvironmentVariableIntValue("KV_MONKEY_SEED"))
                             : 1;
    random.seed(seed);
    // f0.kvlg has three words, and Default.kvlg four, so opens of f0 and the default file find
    // real files from the start.
    writeFile(path("f0.kvlg"), languageFileBytes({{1, "one"}, {2, "two"}, {40, "forty"}}));
    writeFile(path("Default.kvlg"), languageFileBytes({{1, "One"}, {2, "Two"}, {3, "Three"}, {4, "Four"}}));
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < actions; ++i) {
        act();
        verifyFiguresAreCurrent();
        // A failed comparison inside a helper only returns from that helper, so the loop checks
        // after each action and stops with the action index and seed needed to replay it.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("action %1 of seed %2").arg(i).arg(seed)));
    }
    qInfo("%d actions, seed %u, %d saves read back, %lld ms", actions, seed, saves, timer.elapsed());
    // A run that never saved would have checked nothing of what a save writes.
    if (actions >= 500)
        QVERIFY2(saves > 0, "no save was read back");
    // Cleared so that closing the window in cleanup does not stop at the save question.
    window->UnsavedChanges = false;
}

QTEST_MAIN(TestMonkey)
#include "tst_monkey.moc"
