// The editor on large languages: opening a million words up to the first painted list beside the
// library's load alone, and one keystroke in the word box with a million words beside a thousand.
#include "kvBenchBudgets.h"
#include "kvBenchData.h"
#include "kvLanguageEditorMnFrmU.h"
#include "kvListBox.h"
#include "kvWordText.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWindow>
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
    void ShowError(QWidget*, const QString&, const QString&) override {}
    void ShowInformation(QWidget*, const QString&, const QString&) override {}
    int ExecDialog(QDialog&) override { return 0; }
    void Beep() override {}
    void SetClipboardText(const QString&) override {}
};

const QString& languageFile(quint32 wordCount) {
    static std::map<quint32, QString> files;
    QString& file = files[wordCount];
    if (file.isEmpty()) {
        file = scratchPath(QStringLiteral("editor%1.kvlg").arg(wordCount));
        makeLanguage(wordCount).SaveToFile(file);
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
        window->LangLB->repaint();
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

void KeystrokeInWordBox(benchmark::State& state) {
    Editor editor;
    editor.open(languageFile(quint32(state.range(0))));
    editor.window->LangLB->SetItemIndex(editor.window->LangLB->ItemsCount() / 2);
    QLineEdit* box = editor.window->WordEdt;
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
    editor.open(languageFile(quint32(state.range(0))));
    for (auto _ : state) {
        editor.window->FindEdt->setText(QStringLiteral("\x7f\x7f\x7f"));
        state.PauseTiming();
        editor.window->FindEdt->clear();
        state.ResumeTiming();
    }
}

void SearchById(benchmark::State& state) {
    Editor editor;
    editor.open(languageFile(quint32(state.range(0))));
    quint32 id = 0;
    for (auto _ : state)
        editor.window->FindIDEdt->setText(
            QString::number(100 + (id += 7919) % (2 * quint32(state.range(0)))));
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
        editor->window->LangLB->repaint();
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

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    textFile(); // made before anything is measured
    languageFile(1000000);
    return RunBenchmarksWithBudgets(argc, argv,
                                    {{"OpenUpToFirstPaint/1000000", "LibraryLoad/1000000", 2.0},
                                     {"KeystrokeInWordBox/1000000", "KeystrokeInWordBox/1000", 2.0},
                                     {"SearchByText/100000", "PlainScanOfWordStarts/100000", 5.0},
                                     {"SearchById/1000000", "SearchById/1000", 2.0},
                                     {"ImportThroughTheWindow", "LibraryImport", 1.5}});
}
