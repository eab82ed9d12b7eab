#include "kvCheckRunner.h"
#include "kvLanguageEditorMnFrmU.h"
#include "kvListBox.h"
#include "kvScriptedPlatform.h"
#include "kvSpeller.h"
#include "kvSpellingCommands.h"
#include "kvStatisticsLabel.h"
#include "kvTestFiles.h"
#include "kvWindowFixture.h"
#include "kvWordPanel.h"
#include "kvWordStatusTexts.h"

#include <QAction>
#include <QStandardPaths>
#include <QStatusBar>
#include <QtTest>

using namespace kvtest;

// Underlined spans of the word box: (first position, length).
using Spans = QList<std::pair<qsizetype, qsizetype>>;

// Spelling in the word box: a misspelled word is underlined as it is typed, the context menu's suggestion
// replaces it as one step, Add to dictionary and Ignore in this file take the underline away, and a language
// without a dictionary says which one was looked for.
class TestSpellingWindow : public QObject, TkvWindowFixture {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup() { StopWindow(); }
    void typingUnderlinesMisspelledWords_data();
    void typingUnderlinesMisspelledWords();
    void suggestionReplacesTheWordAsOneStep();
    void addedAndIgnoredWordsAreNoLongerMarked();
    void missingDictionaryIsSaid();
    void listMarksCountsAndFiltersMisspelledWords();

private:
    void openGerman(std::initializer_list<std::pair<quint32, QByteArray>> words, qint32 langId = 1031);
    Spans underlined() const;
    QList<QAction*> commandsAt(qsizetype position) {
        return window->Spelling->CommandsAt(*window->Words->EditedId(), window->Words->WordEdt->text(),
                                            position, window);
    }
};

void TestSpellingWindow::initTestCase() {
    if (TkvSpeller::FindDictionary(QStringLiteral("de_DE")).isEmpty())
        QSKIP("the German dictionary (hunspell-de-de) is not installed");
}

void TestSpellingWindow::init() {
    StartWindow();
    QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/dictionaries"))
        .removeRecursively();
}

void TestSpellingWindow::openGerman(std::initializer_list<std::pair<quint32, QByteArray>> words,
                                    qint32 langId) {
    writeLanguage("Default.kvlg", {{1, "&Open the file"}, {2, "Kestrilo settings"}}, 1);
    TkvLanguage german = languageWith(words);
    german.Encoding = 1;
    german.LangID = langId;
    german.EnglishName = "German";
    writeLanguage("de.kvlg", german);
    open("de.kvlg");
    window->Words->SelectWord(1);
}

Spans TestSpellingWindow::underlined() const {
    Spans spans;
    for (const TkvUnderlinedEdit::Span& span : window->Words->WordEdt->Underlined())
        spans.append({span.From, span.Length});
    return spans;
}

void TestSpellingWindow::typingUnderlinesMisspelledWords_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Spans>("expected");
    QTest::newRow("correct") << QString::fromUtf8("Die Datei &öffnen") << Spans{};
    QTest::newRow("one word") << QString::fromUtf8("Die Dateii öffnen") << Spans{{4, 6}};
    QTest::newRow("a marker inside the word") << QString::fromUtf8("Die Da&teii öffnen") << Spans{{4, 7}};
    QTest::newRow("two words") << QString::fromUtf8("Dei Dateii") << Spans{{0, 3}, {4, 6}};
    QTest::newRow("placeholders and addresses")
        << QString::fromUtf8("%s auf https://example.org/xyzq") << Spans{};
}

void TestSpellingWindow::typingUnderlinesMisspelledWords() {
    QFETCH(QString, typed);
    QFETCH(Spans, expected);
    openGerman({{1, "x"}});
    typeInto(window->Words->WordEdt, typed);
    QCOMPARE(window->Words->WordEdt->text(), typed);
    QCOMPARE(underlined(), expected);
}

void TestSpellingWindow::suggestionReplacesTheWordAsOneStep() {
    openGerman({{1, "Die Datei \xF6"
                    "ffnen"}});
    typeInto(window->Words->WordEdt, QString::fromUtf8("Die Dateii öffnen"));
    window->Words->LangLB->setFocus(); // the typing is one step; the correction another
    const QList<QAction*> commands = commandsAt(6);
    QVERIFY(commands.size() >= 3);
    QVERIFY(commandsAt(1).isEmpty()); // "Die" is spelled right
    const auto suggestion = std::find_if(commands.cbegin(), commands.cend(),
                                         [](const QAction* action) { return action->text() == "Datei"; });
    QVERIFY(suggestion != commands.cend());
    (*suggestion)->trigger();
    QCOMPARE(wordText(1), QByteArray("Die Datei \xF6"
                                     "ffnen"));
    QCOMPARE(window->Words->WordEdt->text(), QString::fromUtf8("Die Datei öffnen"));
    QCOMPARE(underlined(), (Spans{}));
    window->Undo1->trigger();
    QCOMPARE(wordText(1), QByteArray("Die Dateii \xF6"
                                     "ffnen"));
    QCOMPARE(underlined(), (Spans{{4, 6}}));
}

void TestSpellingWindow::addedAndIgnoredWordsAreNoLongerMarked() {
    openGerman({{1, "Kestrilo und Flumbor"}});
    QCOMPARE(underlined(), (Spans{{0, 8}, {13, 7}}));
    QList<QAction*> commands = commandsAt(2);
    QCOMPARE(commands.value(commands.size() - 2)->text(), QStringLiteral("Add to dictionary"));
    commands.value(commands.size() - 2)->trigger();
    QCOMPARE(underlined(), (Spans{{13, 7}}));
    commands = commandsAt(15);
    QCOMPARE(commands.last()->text(), QStringLiteral("Ignore in this file"));
    commands.last()->trigger();
    QCOMPARE(underlined(), (Spans{}));
    // The added word stays known in the next file; the ignored one was for that file only.
    open("de.kvlg");
    window->Words->SelectWord(1);
    QCOMPARE(underlined(), (Spans{{13, 7}}));
}

void TestSpellingWindow::missingDictionaryIsSaid() {
    openGerman({{1, "Dateii"}}, 1065); // Persian: no dictionary installed here
    open("de.kvlg");                   // what the status bar says after the file opened
    QVERIFY2(window->statusBar()->currentMessage().startsWith(QStringLiteral("No spelling dictionary fa_IR")),
             qPrintable(window->statusBar()->currentMessage()));
    window->Words->SelectWord(1);
    QCOMPARE(underlined(), (Spans{}));
}

// The whole language is checked a part at a time after it opens; the list marks the words, the figures count
// them, a filter shows them, and Ctrl+J stops at them only in that filter. An edit rechecks its word.
void TestSpellingWindow::listMarksCountsAndFiltersMisspelledWords() {
    writeLanguage("Default.kvlg", {{1, "Open the file"}, {2, "Save"}, {3, "Close"}, {4, "Quit"}}, 1);
    TkvLanguage german = languageWith({{1, "Die Dateii \xF6"
                                           "ffnen"},
                                       {2, "Speichern"},
                                       {3, "Schliesenn"}});
    german.Encoding = 1;
    german.LangID = 1031;
    writeLanguage("de.kvlg", german);
    open("de.kvlg");
    window->SetListView(TkvListOrder::ById, TkvRowFilter::All);
    QTRY_VERIFY(!window->Checks->IsChecking());
    QVERIFY2(window->StatisticsLbl->toolTip().endsWith(QStringLiteral(" · spelling: 2")),
             qPrintable(window->StatisticsLbl->toolTip()));
    const auto picture = [this](int row) {
        QPixmap picture;
        QString text;
        QString sign;
        window->Words->LangLBGetItems(nullptr, row, picture, text, sign);
        return picture.toImage();
    };
    QCOMPARE(picture(0), SpellingMark(16, window->devicePixelRatio()).toImage());
    QVERIFY(picture(1).isNull());
    QCOMPARE(picture(3), MissingMark(16, window->devicePixelRatio()).toImage());
    // Ctrl+J passes the misspelled word 3 by, to the missing word 4.
    window->Words->SelectWord(1);
    press(window->Words->LangLB, Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(window->Words->EditedId(), std::optional<quint32>(4));
    window->SpellingWords1->trigger();
    QCOMPARE(window->Rows.Count(), 2);
    window->Words->SelectWord(1);
    press(window->Words->LangLB, Qt::Key_J, Qt::ControlModifier);
    QCOMPARE(window->Words->EditedId(), std::optional<quint32>(3));
    typeInto(window->Words->WordEdt, QString::fromUtf8("Schließen"));
    QVERIFY(window->StatisticsLbl->toolTip().endsWith(QStringLiteral(" · spelling: 1")));
}

QTEST_MAIN(TestSpellingWindow)
#include "tst_spelling_window.moc"
