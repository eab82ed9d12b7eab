#pragma once

#include <QString>
#include <vector>

// A speed budget: the benchmark named first may take at most `factor` times the one named second.
struct TkvBudget {
    QString measured;
    QString baseline;
    double factor;
};

// Runs the registered benchmarks, then prints each budget with its measured ratio. Returns 0 when every
// budget holds, 1 otherwise.
int RunBenchmarksWithBudgets(int argc, char** argv, const std::vector<TkvBudget>& budgets);
