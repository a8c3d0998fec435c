// Measures what tintpair costs next to two baselines built in the same tree:
// a bare window that clears and swaps, and the same window drawing one
// blended triangle. Runs are interleaved (bare, one triangle, tintpair, bare,
// ...), and the table shows medians and ratios.
//
// Exits 0 when every budget is met, 3 when one is missed (named on stderr),
// 2 for a bad option, 1 when a run fails.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "bench/report.h"
#include "bench/runner.h"
#include "bench/settings.h"
#include "bench/stop_signal.h"

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;
constexpr int kExitBudgetMissed = 3;

}  // namespace

int main(int argc, char** argv)
{
    bench::Settings settings;
    if (!bench::parseSettings(argc, argv, settings)) {
        bench::usage();
        return kExitUsage;
    }
    bench::installStopHandlers();
    try {
        const std::vector<std::string> missed = bench::report(bench::runAll(settings, bench::logRun), settings);
        if (missed.empty()) {
            static_cast<void>(std::printf("\nAll budgets met.\n"));
            return 0;
        }
        std::string names;
        for (const std::string& name : missed) {
            names += (names.empty() ? "" : ", ") + name;
        }
        static_cast<void>(std::printf("\nSome budgets were missed.\n"));
        static_cast<void>(std::fprintf(stderr, "tintpair_bench: budget missed: %s\n", names.c_str()));
        return kExitBudgetMissed;
    } catch (const bench::Interrupted&) {
        static_cast<void>(std::fprintf(stderr, "tintpair_bench: stopped by signal %d\n", bench::stopSignal()));
        return 128 + bench::stopSignal();
    } catch (const std::exception& error) {
        static_cast<void>(std::fprintf(stderr, "tintpair_bench: %s\n", error.what()));
        return kExitFailed;
    }
}
