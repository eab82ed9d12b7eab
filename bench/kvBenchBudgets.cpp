/*
 * Runs the registered Google Benchmark cases through a console reporter that also records each
 * case's best real time per iteration, keyed by run name. After the run, each budget divides one
 * recorded time by another, and each limit checks one recorded time in milliseconds, with a
 * printed line for each. A failing check sets the exit code to 1. A check whose benchmark did not
 * run is skipped.
 */
#include "kvBenchBudgets.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <map>

namespace {

// Keeps the real time per iteration of every benchmark, beside the usual console report. Of repeated runs
// it keeps the fastest: on a shared machine the slower ones measure the neighbours, not the code.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Aggregate rows such as means are left out, and so are runs with no iterations, which
            // would divide by zero.
            if (run.run_type != Run::RT_Iteration || run.iterations == 0)
                continue;
            const double perIteration = run.real_accumulated_time / double(run.iterations);
            const auto [kept, isNew] =
                seconds.try_emplace(QString::fromStdString(run.run_name.str()), perIteration);
            // A name seen again in a repetition keeps the smaller of its times.
            if (!isNew)
                kept->second = std::min(kept->second, perIteration);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<QString, double> seconds;
};

} // namespace

int RunBenchmarksWithBudgets(int argc, char** argv, const std::vector<TkvBudget>& budgets,
                             const std::vector<TkvTimeLimit>& limits) {
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    int exitCode = 0;
    std::printf("\nBudgets:\n");
    for (const TkvBudget& budget : budgets) {
        const auto measured = reporter.seconds.find(budget.measured);
        const auto baseline = reporter.seconds.find(budget.baseline);
        // A budget naming a benchmark that was filtered out or never registered is neither printed
        // nor counted as a failure.
        if (measured == reporter.seconds.end() || baseline == reporter.seconds.end())
            continue;
        // For 3 ms measured against a 2 ms baseline the ratio is 1.5, which holds under a factor
        // of 1.5 because the test is less-or-equal.
        const double ratio = measured->second / baseline->second;
        const bool holds = ratio <= budget.factor;
        // OR-ing keeps the code at 1 once any check has failed.
        exitCode |= holds ? 0 : 1;
        std::printf("  %-40s / %-40s = %6.3fx (budget %gx) %s\n", qPrintable(budget.measured),
                    qPrintable(budget.baseline), ratio, budget.factor, holds ? "ok" : "OVER BUDGET");
    }
    for (const TkvTimeLimit& limit : limits) {
        const auto measured = reporter.seconds.find(limit.measured);
        if (measured == reporter.seconds.end())
            continue;
        const double milliseconds = measured->second * 1000;
        const bool holds = milliseconds <= limit.milliseconds;
        exitCode |= holds ? 0 : 1;
        std::printf("  %-40s   %-40s = %5.1f ms (limit %.0f ms) %s\n", qPrintable(limit.measured), "",
                    milliseconds, limit.milliseconds, holds ? "ok" : "OVER BUDGET");
    }
    return exitCode;
}
