#ifndef TINTPAIR_BENCH_RUNNER_H
#define TINTPAIR_BENCH_RUNNER_H

// Launches the programs, interleaved round by round, and takes each one's
// figures from outside: frames through Damage, memory and CPU through /proc,
// the drag through XTest. The programs get no option, variable or output
// for it.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "bench/settings.h"

namespace bench {

struct RunFigures {
    double firstFrameMs = 0.0;
    double peakKiB = 0.0;
    double idleTicks = 0.0;
    double idleFrames = 0.0;
    double idleWakeups = 0.0;
    double dragCpuMsPer1000 = 0.0;
    double dragFramesPer1000 = 0.0;
    double burstCpuMsPer1000 = 0.0;
    double burstFramesPer1000 = 0.0;
};

struct ProgramSamples {
    std::vector<RunFigures> runs;     // full runs
    std::vector<double> firstFrames;  // every launch, short ones included
};

using Samples = std::array<ProgramSamples, kPrograms.size()>;

// Called as each full run ends: the round ("warm-up", "round 2"), the
// program, its figures and the first frames of that round's short launches.
using RunLog = std::function<void(const std::string& round, const Program& program, const RunFigures& run,
                                  const std::vector<double>& shortStarts)>;

// Every round of every program, warm-up rounds left out of the samples.
// Throws std::runtime_error naming the program and round when a launch
// fails, Interrupted on a stop signal.
Samples runAll(const Settings& settings, const RunLog& log);

}  // namespace bench

#endif
