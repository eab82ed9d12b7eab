// The editor on large languages: opening a million words up to the first painted list beside the
// library's load alone, one keystroke in the word box with a million words beside a thousand (with the
// word checked and the figures kept), the list by ID, moving to the next missing word, and how long the
// search as you type keeps the window waiting; at 100,000, 1,000,000 and 10,000,000 words, the longest wait
// while a word is added and deleted and while the list's view changes, and the background check's wall
// time beside the check alone.
#include "kvBenchBudgets.h"
#include "kvBenchData.h"
#include "kvCheckRunner.h"
#include "kvFileCommands.h"
#include "kvFindBar.h"
#include "kvLanguageEditorMnFrmU.h"
#include "kvListBox.h"
#include "kvSpellingCommands.h"
#include "kvWordPanel.h"
#include "kvWordSearch.h"
#include "kvWordStatus.h"
#include "kvWordText.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <memory>

using namespace kvbench;

namespace {

// Answers every open dialog with one file, every other dialog with Cancel and every question with No.
class OneFilePlatform : public TkvPlatformServices {
public:
    QString FileName;
    bool ExecuteFileDialog(QWidget*, TkvFileDialog& dialog) override {
        dialog.FileName = FileName;
        return dialog.DialogKind == TkvFileDialog::Open;
    }
    TkvAnswer AskYesNoCancel(QWidget*, const QString&, const QString&) override { return TkvAnswer::No; }
    std::optional<int> AskChoice(QWidget*, const QString&, const QString&, const QStringList&) override {
        return std::nullopt;
    }
    void ShowError(QWidget*, const QString&, const QString&) override {}
    void ShowInformation(QWidget*, const QString&, const QString&) override {}
    int ExecDialog(QDialog&) override { return 0; }
    void Beep() override {}
    void SetClipboardText(const QString&) override {}
};

// The reference's texts beside the language's: other texts, as a translation's are (the words' texts
// backwards), or the same texts.
enum class ReferenceTexts { Other, Same };
// Which of the reference's words the language lacks.
enum class MissingWord { Last, Middle };

// A language of that many words in a folder of its own, beside its reference (Default.kvlg): the same IDs
// and one more, which the language lacks.
const QString& languageFile(quint32 wordCount, ReferenceTexts texts = ReferenceTexts::Other,
                            MissingWord missing = MissingWord::Last) {
    static std::map<std::tuple<quint32, ReferenceTexts, MissingWord>, QString> files;
    QString& file = files[{wordCount, texts, missing}];
    if (file.isEmpty()) {
        const QString folder = scratchPath(QStringLiteral("words%1-%2-%3")
                                               .arg(wordCount)
                                               .arg(texts == ReferenceTexts::Same)
                                               .arg(missing == MissingWord::Middle));
        QDir().mkpath(folder);
        TkvLanguage language = makeLanguage(wordCount + 1);
        TkvLanguage reference = language;
        for (quint32 i = 0; texts == ReferenceTexts::Other && i <= wordCount; ++i) {
            const TkvWordView word = *language.WordAt(i);
            QByteArray text = word.Text.toByteArray();
            std::reverse(text.begin(), text.end());
            reference.SetWord(word.ID, text);
        }
        reference.SaveToFile(folder + QStringLiteral("/Default.kvlg"));
        language.DeleteWord(missing == MissingWord::Last ? wordCount : wordCount / 2);
        file = folder + QStringLiteral("/editor.kvlg");
        language.SaveToFile(file);
    }
    return file;
}

struct Editor {
    OneFilePlatform platform;
    std::unique_ptr<TkvLangEdtMnFrm> window;

    Editor() : window(std::make_unique<TkvLangEdtMnFrm>(platform)) {
        window->show();
        while (!window->windowHandle() || !window->windowHandle()->isExposed())
            QCoreApplication::processEvents();
    }
    void open(const QString& fileName) {
        platform.FileName = fileName;
        window->OpenLanguageFile1->trigger();
        window->Words->LangLB->repaint();
    }
    // Opens the file and lets the window check all its words, as it does between keystrokes.
    void openChecked(const QString& fileName) {
        open(fileName);
        while (window->IsCheckingWords())
            QCoreApplication::processEvents();
    }
};

// The library's load as the editor's Open does it: the language loaded before stays until the new one has
// been read, so both measure the same use of memory.
void LibraryLoad(benchmark::State& state) {
    const QString& file = languageFile(quint32(state.range(0)));
    TkvLanguage document;
    for (auto _ : state) {
        TkvLanguage loaded;
        loaded.LoadFromFile(file);
        document = std::move(loaded);
        benchmark::DoNotOptimize(document.Count());
    }
}

void OpenUpToFirstPaint(benchmark::State& state) {
    const QString& file = languageFile(quint32(state.range(0)));
    Editor editor;
    for (auto _ : state)
        editor.open(file);
}

// A keystroke in the middle word's box; with spelling, the German dictionary checks every word first (in
// the background, as the window does) and then the typed word at each keystroke.
void typeInMiddleWord(benchmark::State& state, bool spelling) {
    Editor editor;
    editor.openChecked(languageFile(quint32(state.range(0))));
    if (spelling) {
        editor.window->Spelling->LoadDictionary(QStringLiteral("de_DE"));
        while (editor.window->Checks->IsChecking())
            QCoreApplication::processEvents();
    }
    editor.window->Words->LangLB->SetItemIndex(editor.window->Words->LangLB->ItemsCount() / 2);
    QLineEdit* box = editor.window->Words->WordEdt;
    box->setFocus();
    int typed = 0;
    for (auto _ : state) {
        QTest::keyClick(box, Qt::Key_A);
        if (++typed % 64 == 0) { // keep the word short, as a translator's words are
            state.PauseTiming();
            box->setText(QStringLiteral("word"));
            state.ResumeTiming();
        }
    }
}

void KeystrokeInWordBox(benchmark::State& state) {
    typeInMiddleWord(state, false);
}

void KeystrokeWithSpelling(benchmark::State& state) {
    typeInMiddleWord(state, true);
}

// The same bytes that a text search reads: the first bytes of every word, as many as the search text has.
void PlainScanOfWordStarts(benchmark::State& state) {
    const TkvLanguage language = makeLanguage(quint32(state.range(0)));
    const qsizetype searchLength = 3;
    for (auto _ : state) {
        unsigned sum = 0;
        for (quint32 i = 0; i < language.Count(); ++i) {
            const QByteArrayView text = language.WordAt(i)->Text;
            for (qsizetype p = 0; p < qMin(searchLength, text.size()); ++p)
                sum += quint8(text[p]);
        }
        benchmark::DoNotOptimize(sum);
    }
}

// One keystroke in the search box whose text no word begins with, so that every word is scored.
void SearchByText(benchmark::State& state) {
    Editor editor;
    editor.openChecked(languageFile(quint32(state.range(0))));
    for (auto _ : state) {
        editor.window->Find->FindEdt->setText(QStringLiteral("\x7f\x7f\x7f"));
        state.PauseTiming();
        editor.window->Find->FindEdt->clear();
        state.ResumeTiming();
    }
}

void SearchById(benchmark::State& state) {
    Editor editor;
    editor.openChecked(languageFile(quint32(state.range(0))));
    quint32 id = 0;
    for (auto _ : state)
        editor.window->Find->FindIDEdt->setText(
            QString::number(100 + (id += 7919) % (2 * quint32(state.range(0)))));
}

// Opening a million words and checking them all against their reference, the window's event loop
// running the check as it does between keystrokes.
void OpenAndCheckAllWords(benchmark::State& state) {
    const QString& file = languageFile(quint32(state.range(0)));
    Editor editor;
    for (auto _ : state)
        editor.openChecked(file);
}

// Switching the list of a million words to one row per ID, all its parts built, painted.
void SwitchToListById(benchmark::State& state) {
    Editor editor;
    editor.openChecked(languageFile(quint32(state.range(0))));
    for (auto _ : state) {
        editor.window->ById1->trigger();
        while (editor.window->Words->IsBuildingRows()) // the rows are built a part at a time
            QCoreApplication::processEvents();
        editor.window->Words->LangLB->repaint();
        state.PauseTiming();
        editor.window->ByPosition1->trigger();
        state.ResumeTiming();
    }
}

// Ctrl+J from the first row when the only missing word is the last of a million.
void NextMissingAtTheEnd(benchmark::State& state) {
    Editor editor;
    // No word has a problem: the reference's texts are the words' own.
    editor.openChecked(languageFile(quint32(state.range(0)), ReferenceTexts::Same));
    editor.window->ById1->trigger();
    for (auto _ : state) {
        state.PauseTiming();
        editor.window->Words->LangLB->SetItemIndex(0);
        state.ResumeTiming();
        editor.window->NextMissingOrProblem1->trigger();
    }
    if (editor.window->Words->LangLB->ItemIndex() != editor.window->Words->LangLB->ItemsCount() - 1)
        state.SkipWithError("Ctrl+J did not reach the missing word");
}

// The longest the window waits on one keystroke in the search box, or on one slice of the search it
// starts, over a million words none of which begins with the text: each iteration records its longest wait.
void LongestWaitWhileSearching(benchmark::State& state) {
    Editor editor;
    editor.openChecked(languageFile(quint32(state.range(0))));
    QLineEdit* box = editor.window->Find->FindEdt;
    for (auto _ : state) {
        QElapsedTimer wait;
        wait.start();
        box->setText(QStringLiteral("\x7f\x7f\x7f"));
        qint64 longest = wait.nsecsElapsed();
        while (editor.window->Find->Search->IsRunning()) {
            wait.restart();
            QCoreApplication::processEvents();
            longest = std::max(longest, wait.nsecsElapsed());
        }
        state.SetIterationTime(double(longest) / 1e9);
        box->clear();
    }
}

// The longest the window keeps input waiting for an action and for the work it leaves behind: the action
// itself, then each pass of the event loop while `working` says something is left (a part of a background
// job a pass), and a last pass for what the action posted.
qint64 longestWait(const std::function<void()>& action, const std::function<bool()>& working) {
    QElapsedTimer wait;
    wait.start();
    action();
    qint64 longest = wait.nsecsElapsed();
    do {
        wait.restart();
        QCoreApplication::processEvents();
        longest = std::max(longest, wait.nsecsElapsed());
    } while (working());
    return longest;
}

// Typing the first character of a missing word in the middle of the list by ID (the word is inserted),
// then Ctrl+Z (it is deleted again): the longer of the two waits.
void LongestWaitAddingAndDeletingAWord(benchmark::State& state) {
    const auto count = quint32(state.range(0));
    Editor editor;
    editor.openChecked(languageFile(count, ReferenceTexts::Other, MissingWord::Middle));
    editor.window->ById1->trigger();
    const quint32 missingId = editor.window->EditedLanguage.DefaultWordAt(count / 2)->ID;
    editor.window->Words->SelectWord(missingId);
    QLineEdit* box = editor.window->Words->WordEdt;
    box->setFocus();
    const auto working = [&editor] {
        return editor.window->IsCheckingWords() || editor.window->Words->IsBuildingRows();
    };
    for (auto _ : state) {
        const qint64 adding = longestWait([box] { QTest::keyClick(box, Qt::Key_A); }, working);
        const qint64 deleting =
            longestWait([box] { QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier); }, working);
        state.SetIterationTime(double(std::max(adding, deleting)) / 1e9);
    }
    if (editor.window->EditedLanguage.Count() != count)
        state.SkipWithError("the word was not added and deleted again");
}

// Every change of the list's order and filter, each with the rows shown painted: the longest wait.
void LongestWaitChangingTheView(benchmark::State& state) {
    Editor editor;
    editor.openChecked(languageFile(quint32(state.range(0))));
    QAction* const views[] = {editor.window->ById1,         editor.window->MissingWords1,
                              editor.window->ProblemWords1, editor.window->AllWords1,
                              editor.window->ByPosition1,   editor.window->ProblemWords1,
                              editor.window->AllWords1};
    const auto working = [&editor] {
        return editor.window->IsCheckingWords() || editor.window->Words->IsBuildingRows();
    };
    for (auto _ : state) {
        qint64 longest = 0;
        for (QAction* view : views)
            longest = std::max(longest, longestWait(
                                            [&] {
                                                view->trigger();
                                                editor.window->Words->LangLB->repaint();
                                            },
                                            working));
        state.SetIterationTime(double(longest) / 1e9);
    }
}

// The check of every word of a language against its reference, alone.
void CheckAlone(benchmark::State& state) {
    Editor editor;
    editor.openChecked(languageFile(quint32(state.range(0))));
    for (auto _ : state) {
        TkvWordStatus status;
        status.Rebuild(editor.window->EditedLanguage, editor.window->Codecs());
        benchmark::DoNotOptimize(status.Problems());
    }
}

// The same check as the window runs it after an Open, between the passes of its event loop: from the
// window being ready (the list painted) until every word is checked.
void CheckInTheBackground(benchmark::State& state) {
    const QString& file = languageFile(quint32(state.range(0)));
    Editor editor;
    for (auto _ : state) {
        editor.open(file);
        QElapsedTimer wall;
        wall.start();
        while (editor.window->IsCheckingWords())
            QCoreApplication::processEvents();
        state.SetIterationTime(double(wall.nsecsElapsed()) / 1e9);
    }
}

// The window's part of a recovery copy of a modified language: the copy of the document that the writing
// thread then writes.
void RecoveryCopyOnTheWindowsThread(benchmark::State& state) {
    Editor editor;
    editor.openChecked(languageFile(quint32(state.range(0))));
    QLineEdit* box = editor.window->Words->WordEdt;
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A); // modified
    for (auto _ : state) {
        editor.window->Files->WriteRecoveryNow();
        state.PauseTiming();
        editor.window->Files->FinishRecovery();
        state.ResumeTiming();
    }
    editor.window->Files->RemoveRecovery();
}

const QString& textFile() {
    static const QString file = [] {
        const QString name = scratchPath(QStringLiteral("import.txt"));
        ExportWordTextFile(makeLanguage(1000000), name);
        return name;
    }();
    return file;
}

void LibraryImport(benchmark::State& state) {
    for (auto _ : state) {
        TkvLanguage language;
        TkvTextImportResult imported;
        ImportWordTextFile(language, textFile(), imported);
        benchmark::DoNotOptimize(language.Count());
    }
}

void ImportThroughTheWindow(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto editor = std::make_unique<Editor>();
        editor->platform.FileName = textFile();
        state.ResumeTiming();
        editor->window->ImportFromText1->trigger();
        editor->window->Words->LangLB->repaint();
    }
}

BENCHMARK(PlainScanOfWordStarts)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchByText)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(SearchById)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(LibraryImport)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportThroughTheWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(LibraryLoad)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenUpToFirstPaint)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(KeystrokeInWordBox)->Arg(1000)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(KeystrokeWithSpelling)->Arg(1000000)->Unit(benchmark::kMicrosecond);
BENCHMARK(OpenAndCheckAllWords)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(SwitchToListById)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(NextMissingAtTheEnd)->Arg(1000000)->Unit(benchmark::kMillisecond);
// A click or key in the list beside a word of 16 MB: the row and the word box show its beginning only.
void KeyInListWithHugeWord(benchmark::State& state) {
    static const QString file = [] {
        const QString name = QDir::temp().filePath(QStringLiteral("kvbench-huge.kvlg"));
        TkvLanguage language;
        language.SetWord(1, "small");
        language.SetWord(2, QByteArray(16 * 1024 * 1024, 'x'));
        language.SetWord(3, "small too");
        language.SaveToFile(name);
        return name;
    }();
    Editor editor;
    editor.open(file);
    TkvListBox* list = editor.window->Words->LangLB;
    list->setFocus();
    bool down = true;
    for (auto _ : state) {
        QTest::keyClick(list, down ? Qt::Key_Down : Qt::Key_Up); // onto the huge word and off it again
        list->repaint();
        down = !down;
    }
}

BENCHMARK(KeyInListWithHugeWord)->Unit(benchmark::kMillisecond);
BENCHMARK(LongestWaitAddingAndDeletingAWord)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LongestWaitChangingTheView)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RecoveryCopyOnTheWindowsThread)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(CheckAlone)->Arg(100000)->Arg(1000000)->Arg(10000000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckInTheBackground)
    ->Arg(100000)
    ->Arg(1000000)
    ->Arg(10000000)
    ->Iterations(2)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(LongestWaitWhileSearching)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    textFile(); // made before anything is measured
    languageFile(1000000);
    // The window's longest waits at every size, and the background check against the check alone.
    std::vector<TkvTimeLimit> limits{{"NextMissingAtTheEnd/1000000", 50.0},
                                     {"LongestWaitWhileSearching/1000000/manual_time", 16.0},
                                     {"KeyInListWithHugeWord", 50.0}};
    std::vector<TkvBudget> budgets{{"OpenUpToFirstPaint/1000000", "LibraryLoad/1000000", 2.0},
                                   {"KeystrokeInWordBox/1000000", "KeystrokeInWordBox/1000", 2.0},
                                   {"KeystrokeWithSpelling/1000000", "KeystrokeInWordBox/1000000", 2.0},
                                   {"SearchByText/100000", "PlainScanOfWordStarts/100000", 5.0},
                                   {"SearchById/1000000", "SearchById/1000", 2.0},
                                   {"ImportThroughTheWindow", "LibraryImport", 1.5},
                                   {"SwitchToListById/1000000", "LibraryLoad/1000000", 2.0}};
    for (const QString size : {"100000", "1000000", "10000000"}) {
        limits.push_back({"LongestWaitAddingAndDeletingAWord/" + size + "/iterations:5/manual_time", 16.0});
        limits.push_back({"LongestWaitChangingTheView/" + size + "/iterations:3/manual_time", 16.0});
        budgets.push_back({"CheckInTheBackground/" + size + "/iterations:2/manual_time",
                           "CheckAlone/" + size + "/iterations:2", 1.5});
    }
    // Beyond the listed actions: the window's part of a recovery copy, within a frame up to a million words.
    for (const QString size : {"100000", "1000000"})
        limits.push_back({"RecoveryCopyOnTheWindowsThread/" + size + "/iterations:3", 16.0});
    return RunBenchmarksWithBudgets(argc, argv, budgets, limits);
}
