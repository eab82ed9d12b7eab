// Load, save, text export and import of large languages, each beside a plain read or write of the same
// bytes, and the memory that a loaded language takes.
#include "kvAllocator.h"
#include "kvBenchBudgets.h"
#include "kvBenchData.h"
#include "kvEncodings.h"
#include "kvLanguage.h"
#include "kvWordStatus.h"
#include "kvWordText.h"

#include <QFile>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <memory>

using namespace kvbench;

namespace {

constexpr quint32 LargeCount = 1000000;

const QString& languageFile() {
    static const QString file = [] {
        const QString name = scratchPath("large.kvlg");
        makeLanguage(LargeCount).SaveToFile(name);
        return name;
    }();
    return file;
}

const QString& textFile() {
    static const QString file = [] {
        const QString name = scratchPath("large.txt");
        ExportWordTextFile(makeLanguage(LargeCount), name);
        return name;
    }();
    return file;
}

// The whole file into one new buffer of its size, as the readers read it.
QByteArray plainRead(const QString& fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes(file.size(), Qt::Uninitialized);
    file.read(bytes.data(), bytes.size());
    return bytes;
}

// The memory a measured step gets: what the allocator hands back warm from the iteration before, or memory
// the program has never used, as for the first file a program opens.
enum class Memory { Warm, Fresh };

// Runs the body once per iteration; what it returns is destroyed outside the measured time.
template <typename Body> void measure(benchmark::State& state, Memory memory, Body body) {
    for (auto _ : state) {
        auto result = body();
        benchmark::DoNotOptimize(result);
        state.PauseTiming();
        result = {};
        if (memory == Memory::Fresh)
            ReturnFreedMemory();
        state.ResumeTiming();
    }
}

void PlainReadLanguageFile(benchmark::State& state, Memory memory) {
    measure(state, memory, [] { return plainRead(languageFile()); });
}

void LoadLanguage(benchmark::State& state, Memory memory) {
    measure(state, memory, [] {
        auto language = std::make_unique<TkvLanguage>();
        language->LoadFromFile(languageFile());
        return language;
    });
}

void PlainWriteLanguageFile(benchmark::State& state) {
    const QByteArray bytes = plainRead(languageFile());
    for (auto _ : state)
        WriteFileSafely(scratchPath("plain.kvlg"), bytes);
}

void SaveLanguage(benchmark::State& state) {
    TkvLanguage language;
    language.LoadFromFile(languageFile());
    for (auto _ : state)
        language.SaveToFile(scratchPath("saved.kvlg"));
}

void PlainReadTextFile(benchmark::State& state, Memory memory) {
    measure(state, memory, [] { return plainRead(textFile()); });
}

void ImportTextFile(benchmark::State& state, Memory memory) {
    measure(state, memory, [] {
        auto language = std::make_unique<TkvLanguage>();
        TkvTextImportResult imported;
        ImportWordTextFile(*language, textFile(), imported);
        return language;
    });
}

void PlainWriteTextFile(benchmark::State& state) {
    const QByteArray bytes = plainRead(textFile());
    for (auto _ : state)
        WriteFileSafely(scratchPath("plain.txt"), bytes);
}

void ExportTextFile(benchmark::State& state) {
    TkvLanguage language;
    language.LoadFromFile(languageFile());
    for (auto _ : state)
        ExportWordTextFile(language, scratchPath("exported.txt"));
}

void ImportAscendingLines(benchmark::State& state) {
    const QByteArray text = makeWordText(quint32(state.range(0)));
    measure(state, Memory::Warm, [&text] {
        auto language = std::make_unique<TkvLanguage>();
        TkvTextImportResult imported;
        ImportWordText(*language, text, imported);
        return language;
    });
}

// Every word of a million checked against its reference, as the editor does when a file opens.
void CheckAllWords(benchmark::State& state) {
    TkvLanguage language;
    language.LoadFromFile(languageFile());
    language.LoadDefaultTable(languageFile());
    const TkvTextCodec codec(language.Encoding);
    for (auto _ : state) {
        TkvWordStatus status;
        status.Rebuild(language, TkvCodecs(codec));
        benchmark::DoNotOptimize(status.Problems());
    }
}

BENCHMARK(CheckAllWords)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainReadLanguageFile, warm, Memory::Warm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadLanguage, warm, Memory::Warm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainReadLanguageFile, fresh, Memory::Fresh)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadLanguage, fresh, Memory::Fresh)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWriteLanguageFile)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveLanguage)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainReadTextFile, warm, Memory::Warm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportTextFile, warm, Memory::Warm)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(PlainReadTextFile, fresh, Memory::Fresh)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ImportTextFile, fresh, Memory::Fresh)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainWriteTextFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportTextFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ImportAscendingLines)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A loaded language may use at most one and a half times its file size: the file's bytes are its texts'
// store, and each word adds a 16-byte entry.
int checkLoadedMemory() {
    const auto before = HeapBytesInUse();
    TkvLanguage language;
    language.LoadFromFile(languageFile());
    const auto after = HeapBytesInUse();
    if (!before || !after) {
        std::printf("  memory: this platform's allocator does not report heap use\n");
        return 0;
    }
    const double used = double(*after - *before);
    const double fileSize = double(QFile(languageFile()).size());
    const double budget = 1.5 * fileSize;
    const bool holds = used <= budget;
    std::printf("  memory of a loaded %u-word language: %.1f MB for a %.1f MB file, %.1f bytes a word "
                "(budget %.1f MB) %s\n",
                language.Count(), used / 1e6, fileSize / 1e6, used / language.Count(), budget / 1e6,
                holds ? "ok" : "OVER BUDGET");
    return holds ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    languageFile(); // the files are made before anything is measured
    textFile();
    const int speed =
        RunBenchmarksWithBudgets(argc, argv,
                                 {{"LoadLanguage/warm", "PlainReadLanguageFile/warm", 3.0},
                                  {"LoadLanguage/fresh", "PlainReadLanguageFile/fresh", 3.0},
                                  {"SaveLanguage", "PlainWriteLanguageFile", 3.0},
                                  {"ImportTextFile/warm", "PlainReadTextFile/warm", 5.0},
                                  {"ImportTextFile/fresh", "PlainReadTextFile/fresh", 5.0},
                                  {"ExportTextFile", "PlainWriteTextFile", 5.0},
                                  {"ImportAscendingLines/1000000", "ImportAscendingLines/100000", 12.0}});
    return speed | checkLoadedMemory();
}
