// Suggestions from a translation memory of a million real pairs (scripts/make-memory-pairs.py, learnt by
// kvlg memory import; the file is named by KV_BENCH_MEMORY): the indexed search beside a scan of every pair
// of the language with the same scoring, and the median and slowest of many single queries.
#include "kvBenchBudgets.h"
#include "kvBenchData.h"
#include "kvLanguage.h"
#include "kvMemoryFill.h"
#include "kvTranslationMemory.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

const QString Language = QStringLiteral("1031");

// Opened in main and closed before Qt's own statics go (the SQL driver's connections need them).
TkvTranslationMemory* openedMemory = nullptr;

TkvTranslationMemory& memory() {
    return *openedMemory;
}

// Reference texts as a translator meets them: the memory's own German pairs' references (an equal text is
// there), half of them changed a little (a word dropped or a letter changed), so that most suggestions
// are near ones.
const QStringList& queries() {
    static const QStringList texts = [] {
        QStringList sources;
        memory().ForEachPair(Language, [&](const TkvMemoryPair& pair) {
            if (pair.Source.size() < 200)
                sources << pair.Source;
        });
        QRandomGenerator random(7);
        QStringList chosen;
        for (int i = 0; i < 400 && !sources.isEmpty(); ++i) {
            QString text = sources[random.bounded(sources.size())];
            if (i % 2 == 1 && text.size() > 4)
                text[random.bounded(text.size())] = u'x';
            chosen << text;
        }
        return chosen;
    }();
    return texts;
}

void MemorySuggestions(benchmark::State& state) {
    qsizetype next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(memory().Suggestions(queries()[next], Language));
        next = (next + 1) % queries().size();
    }
}

// The index and the scan are compared over the same texts: every twentieth of the queries, all of them an
// iteration.
QStringList sampleOfQueries() {
    QStringList sample;
    for (qsizetype i = 0; i < queries().size(); i += 20)
        sample << queries()[i];
    return sample;
}

void MemorySuggestionsOfSample(benchmark::State& state) {
    const QStringList sample = sampleOfQueries();
    for (auto _ : state)
        for (const QString& text : sample)
            benchmark::DoNotOptimize(memory().Suggestions(text, Language));
}

void MemoryScanOfSample(benchmark::State& state) {
    const QStringList sample = sampleOfQueries();
    for (auto _ : state)
        for (const QString& text : sample)
            benchmark::DoNotOptimize(memory().ScanSuggestions(text, Language));
}

// What a save does on the window's thread to teach the memory a million changed words: the lesson, copies
// of the two tables that share their texts (the pairs are made and learnt on the memory's thread).
void LessonOfMillionWords(benchmark::State& state) {
    static TkvLanguage language = [] {
        TkvLanguage made = kvbench::makeLanguage(1000000);
        const QString file = kvbench::scratchPath("lesson.kvlg");
        made.SaveToFile(file);
        made.LoadDefaultTable(file);
        return made;
    }();
    for (auto _ : state)
        benchmark::DoNotOptimize(MemoryLessonOf(language, QStringLiteral("lesson.kvlg"), 0));
}

BENCHMARK(MemorySuggestions)->Unit(benchmark::kMillisecond);
BENCHMARK(LessonOfMillionWords)->Unit(benchmark::kMillisecond);
BENCHMARK(MemorySuggestionsOfSample)->Unit(benchmark::kMillisecond);
BENCHMARK(MemoryScanOfSample)->Unit(benchmark::kMillisecond)->Iterations(1);

// Each query once: the median must stay within a frame and the slowest within 50 ms.
int checkSingleQueries() {
    std::vector<double> times;
    for (const QString& text : queries()) {
        QElapsedTimer timer;
        timer.start();
        memory().Suggestions(text, Language);
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    const double median = times[times.size() / 2];
    const double slowest = times.back();
    std::printf("suggestions, %zu single queries: median %.1f ms (budget 16), slowest %.1f ms (budget 50)\n",
                times.size(), median, slowest);
    return median <= 16 && slowest <= 50 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    TkvTranslationMemory opened;
    const QString path = qEnvironmentVariable("KV_BENCH_MEMORY");
    if (path.isEmpty() || !opened.Open(path).Ok()) {
        std::fprintf(stderr, "KV_BENCH_MEMORY must name a memory (scripts/run-benchmarks.sh makes one)\n");
        return 2;
    }
    openedMemory = &opened;
    queries(); // read before anything is measured
    const int speed = RunBenchmarksWithBudgets(
        argc, argv, {{"MemorySuggestionsOfSample", "MemoryScanOfSample/iterations:1", 0.01}},
        {{"MemorySuggestions", 16.0}});
    return speed | checkSingleQueries();
}
