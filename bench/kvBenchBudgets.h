#pragma once

#include <QString>
#include <vector>

// A speed budget: the benchmark named first may take at most `factor` times the one named second.
struct TkvBudget {
    QString measured;
    QString baseline;
    double factor;
};

// A time limit: the benchmark may take at most that long an iteration.
struct TkvTimeLimit {
    QString measured;
    double milliseconds;
};

// Runs the registered benchmarks, then prints each budget with its measured ratio and each time limit with
// the time measured. Returns 0 when every budget and limit holds, 1 otherwise.
int RunBenchmarksWithBudgets(int argc, char** argv, const std::vector<TkvBudget>& budgets,
                             const std::vector<TkvTimeLimit>& limits = {});
