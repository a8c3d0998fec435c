#ifndef TINTPAIR_BENCH_REPORT_H
#define TINTPAIR_BENCH_REPORT_H

// The table of medians and ratios, and tintpair's budgets.

#include <string>
#include <vector>

#include "bench/runner.h"
#include "bench/settings.h"

namespace bench {

// One full run's figures on stderr, as it ends (a RunLog).
void logRun(const std::string& what, const Program& program, const RunFigures& run, const std::vector<double>& starts);

// Prints the table and the budgets on stdout; returns the budgets missed,
// by name ("first frame", "peak memory", "idle CPU").
std::vector<std::string> report(const Samples& samples, const Settings& settings);

}  // namespace bench

#endif
