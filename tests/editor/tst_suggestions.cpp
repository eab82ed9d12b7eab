#include "kvLanguageEditorMnFrmU.h"
#include "kvListBox.h"
#include "kvMemoryFill.h"
#include "kvScriptedPlatform.h"
#include "kvSettingsStore.h"
#include "kvSuggestionCommands.h"
#include "kvTestFiles.h"
#include "kvTranslationMemory.h"
#include "kvWindowFixture.h"
#include "kvWordPanel.h"

#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QTreeWidget>
#include <QtTest>

using namespace kvtest;

// The suggestions pane through the window: what it offers for the selected word and in which order, Ctrl+N
// taking a suggestion as one step, a suggestion the language cannot store, Edit > Fill missing words from
// memory, learning at a save, and a damaged memory.
class TestSuggestions : public QObject, TkvWindowFixture {
    Q_OBJECT

private slots:
    void init() { StartWindow(); }
    void cleanup() { StopWindow(); }
    void memorySuggestionsBestFirst();
    void thisFileAndOtherTranslations();
    void unstorableSuggestionCannotBeTaken();
    void fillMissingWordsIsOneStep();
    void saveTeachesTheMemory();
    void damagedMemoryIsSaid();
    void memoryFileChosenIsKept();

private:
    // Opens the language with a memory of these pairs (reference, translation) in its target language.
    void openWithMemory(const QString& name, const QList<std::pair<QString, QString>>& pairs);
    // The pane's rows as "percent translation" once the selected word's answer is in.
    QStringList shownRows(quint32 id);
};

void TestSuggestions::openWithMemory(const QString& name, const QList<std::pair<QString, QString>>& pairs) {
    open(name);
    window->SetListView(TkvListOrder::ById, TkvRowFilter::All); // missing words at their place
    TkvTranslationMemory memory;
    QVERIFY(memory.Open(path("memory.sqlite")).Ok());
    QList<TkvMemoryPair> learnt;
    for (const auto& [source, target] : pairs)
        learnt.append({MemoryLanguageOf(window->EditedLanguage), source, target, "other.kvlg", 1});
    QVERIFY(memory.Add(learnt).Ok());
    window->Suggestions->OpenMemory(path("memory.sqlite"));
}

QStringList TestSuggestions::shownRows(quint32 id) {
    window->Words->SelectWord(id);
    if (!window->Suggestions->WaitForAnswer(10000))
        return {"no answer"};
    QStringList rows;
    QTreeWidget* list = window->Suggestions->Pane->SuggestionsLV;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(0).simplified() + u' ' + list->topLevelItem(i)->text(1);
    return rows;
}

void TestSuggestions::memorySuggestionsBestFirst() {
    writeLanguage("Default.kvlg", {{1, "&Open File"}, {2, "Save"}}, 1);
    writeLanguage("de.kvlg", {{2, "Speichern"}}, 1);
    openWithMemory("de.kvlg", {{"Open the file", "Die Datei \xC3\xB6"
                                                 "ffnen"},
                               {"Open File", "Datei \xC3\xB6"
                                             "ffnen"},
                               {"Close the window", "Fenster schlie\xC3\x9F"
                                                    "en"}});
    QCOMPARE(shownRows(1), QStringList({QString::fromUtf8("1 100% Datei öffnen"),
                                        QString::fromUtf8("2 61% Die Datei öffnen")}));
    // What the second suggestion's reference has that word 1's "&Open File" lacks is marked.
    QTreeWidget* rows = window->Suggestions->Pane->SuggestionsLV;
    QCOMPARE(rows->topLevelItem(1)->text(2), QStringLiteral("Open the file"));
    QCOMPARE(rows->topLevelItem(1)->data(2, TkvSuggestionsPane::DiffersRole).value<QList<qsizetype>>(),
             (QList<qsizetype>{5, 6, 7, 8, 9}));
    press(window->Words->WordEdt, Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(wordText(1), QByteArray("Die Datei \xF6"
                                     "ffnen"));
    QCOMPARE(window->Words->WordEdt->text(), QString::fromUtf8("Die Datei öffnen"));
    press(window->Words->WordEdt, Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(wordText(1), QByteArray("Datei \xF6"
                                     "ffnen"));
    press(window->Words->WordEdt, Qt::Key_Z, Qt::ControlModifier); // each take is a step of its own
    QCOMPARE(wordText(1), QByteArray("Die Datei \xF6"
                                     "ffnen"));
    press(window->Words->WordEdt, Qt::Key_3, Qt::ControlModifier); // there is no third
    QCOMPARE(platform->Beeps, 1);
    // A double click on a row takes it too.
    QTreeWidget* list = window->Suggestions->Pane->SuggestionsLV;
    QVERIFY(shownRows(1).size() == 2);
    emit list->itemActivated(list->topLevelItem(0), 0);
    QCOMPARE(wordText(1), QByteArray("Datei \xF6"
                                     "ffnen"));
}

// The same (or a like) reference text translated elsewhere in the file is a suggestion; a word translated
// differently from its twins says so; the folder's other languages show the same word.
void TestSuggestions::thisFileAndOtherTranslations() {
    writeLanguage("Default.kvlg",
                  {{1, "Open"}, {2, "&Open"}, {3, "Open"}, {4, "Save the file"}, {5, "Save a file"}}, 1);
    writeLanguage("de.kvlg",
                  {{1, "\xD6"
                       "ffnen"},
                   {2, "\xD6&"
                       "ffnen"},
                   {4, "Speichern"}},
                  1);
    writeLanguage("ru.kvlg", {{3, "\xCE\xF2\xEA\xF0\xFB\xF2\xFC"}}, 16);
    openWithMemory("de.kvlg", {});
    QCOMPARE(shownRows(3),
             QStringList({QString::fromUtf8("1 100% Öffnen"), QString::fromUtf8("2 100% Ö&ffnen")}));
    QCOMPARE(window->Suggestions->Pane->SuggestionsLV->topLevelItem(0)->text(3), QStringLiteral("this file"));
    QVERIFY(window->Suggestions->Pane->AlsoTranslatedLbl->isHidden()); // word 3 is missing
    QTreeWidget* others = window->Suggestions->Pane->OtherLanguagesLV;
    QCOMPARE(others->topLevelItemCount(), 1);
    QCOMPARE(others->topLevelItem(0)->text(0),
             QStringLiteral("ru.kvlg")); // its English name: no national one
    QCOMPARE(others->topLevelItem(0)->text(1), QString::fromUtf8("Открыть"));
    shownRows(1);
    QCOMPARE(window->Suggestions->Pane->AlsoTranslatedLbl->text(),
             QString::fromUtf8("Also translated as: 'Ö&ffnen' (IDs 2)"));
    shownRows(4);
    QVERIFY(window->Suggestions->Pane->AlsoTranslatedLbl->isHidden());
    QVERIFY(others->isHidden());                            // the other language lacks word 4
    QCOMPARE(shownRows(5), QStringList{"1 76% Speichern"}); // and like texts
}

void TestSuggestions::unstorableSuggestionCannotBeTaken() {
    writeLanguage("Default.kvlg", {{1, "Open"}}, 1);
    writeLanguage("ru.kvlg", {{9, "x"}}, 16); // Windows-1251
    openWithMemory("ru.kvlg", {{"Open", "\xC3\x96"
                                        "ffnen"},
                               {"Open", "\xD0\x9E\xD1\x82\xD0\xBA\xD1\x80\xD1\x8B\xD1\x82\xD1\x8C"}});
    const QStringList rows = shownRows(1);
    QCOMPARE(rows.size(), 2);
    QTreeWidget* list = window->Suggestions->Pane->SuggestionsLV;
    const int unstorable = rows[0].endsWith(QString::fromUtf8("Öffnen")) ? 0 : 1;
    QVERIFY(!(list->topLevelItem(unstorable)->flags() & Qt::ItemIsEnabled));
    QCOMPARE(list->topLevelItem(unstorable)->toolTip(1), QStringLiteral("Cannot be stored in Windows-1251"));
    press(window->Words->WordEdt, Qt::Key_1 + unstorable, Qt::ControlModifier);
    QCOMPARE(platform->Beeps, 1);
    QCOMPARE(wordText(1), QByteArray());
    press(window->Words->WordEdt, Qt::Key_1 + (1 - unstorable), Qt::ControlModifier);
    QCOMPARE(wordText(1), QByteArray("\xCE\xF2\xEA\xF0\xFB\xF2\xFC"));
}

void TestSuggestions::fillMissingWordsIsOneStep() {
    writeLanguage("Default.kvlg", {{1, "Open"}, {2, "Save"}, {3, "Close"}, {4, "&Open"}, {5, "Help"}}, 1);
    writeLanguage("de.kvlg",
                  {{1, "\xD6"
                       "ffnen"}},
                  1);
    openWithMemory("de.kvlg", {{"Save", "Speichern"},
                               {"Close", "Schlie\xC3\x9F"
                                         "en"},
                               {"Close", "Zumachen"}});
    window->FillFromMemory1->trigger();
    QCOMPARE(window->statusBar()->currentMessage(),
             QStringLiteral("Words filled: 2; left with two or more translations: 1"));
    QCOMPARE(wordText(2), QByteArray("Speichern"));
    QCOMPARE(wordText(4), QByteArray("\xD6"
                                     "ffnen"));
    QCOMPARE(wordText(3), QByteArray());
    window->Undo1->trigger();
    QCOMPARE(wordText(2), QByteArray());
    QCOMPARE(wordText(4), QByteArray());
    QCOMPARE(wordText(1), QByteArray("\xD6"
                                     "ffnen"));
}

void TestSuggestions::saveTeachesTheMemory() {
    writeLanguage("Default.kvlg", {{1, "Open"}, {2, "Save"}}, 1);
    writeLanguage("de.kvlg",
                  {{1, "\xD6"
                       "ffnen"}},
                  1);
    openWithMemory("de.kvlg", {});
    window->Words->SelectWord(2);
    typeInto(window->Words->WordEdt, QStringLiteral("Sichern"));
    window->SaveToLanguageFilekpl1->trigger();
    TkvTranslationMemory memory;
    QVERIFY(memory.Open(path("memory.sqlite")).Ok());
    const QString language = MemoryLanguageOf(window->EditedLanguage);
    QTRY_COMPARE(memory.ExactTranslations("Save", language), QStringList{"Sichern"});
    // Only what changed since the last save: the word not edited was not learnt.
    QCOMPARE(memory.ExactTranslations("Open", language), QStringList());
}

void TestSuggestions::damagedMemoryIsSaid() {
    writeFile(path("memory.sqlite"), QByteArray(2000, 'x'));
    writeLanguage("Default.kvlg", {{1, "Open"}}, 1);
    writeLanguage("de.kvlg", {{9, "x"}}, 1);
    open("de.kvlg");
    window->SetListView(TkvListOrder::ById, TkvRowFilter::All);
    window->Suggestions->OpenMemory(path("memory.sqlite"));
    QTRY_VERIFY(window->statusBar()->currentMessage().contains(QStringLiteral("was damaged")));
    QCOMPARE(shownRows(1), QStringList()); // and the pane goes on with a new memory
}

void TestSuggestions::memoryFileChosenIsKept() {
    writeLanguage("Default.kvlg", {{1, "Open"}}, 1);
    writeLanguage("de.kvlg", {{9, "x"}}, 1);
    open("de.kvlg");
    const QString before = window->Suggestions->MemoryPath();
    window->ChooseMemory1->trigger(); // cancelled: nothing changes
    QCOMPARE(window->Suggestions->MemoryPath(), before);

    platform->FileAnswers = {path("chosen.sqlite")};
    window->ChooseMemory1->trigger();
    QCOMPARE(platform->FileDialogsShown.last().DialogKind, TkvFileDialog::Save);
    QCOMPARE(window->Suggestions->MemoryPath(), path("chosen.sqlite"));
    QVERIFY(window->statusBar()->currentMessage().contains(QDir::toNativeSeparators(path("chosen.sqlite"))));
    QVERIFY(window->Suggestions->WaitForAnswer(10000));
    QTRY_VERIFY(QFile::exists(path("chosen.sqlite"))); // a new memory, made by the worker
    TkvSettings settings;
    window->FillSettings(settings);
    QCOMPARE(settings.MemoryPath, std::optional(path("chosen.sqlite")));
}

QTEST_MAIN(TestSuggestions)
#include "tst_suggestions.moc"
