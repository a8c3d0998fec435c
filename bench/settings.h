#ifndef TINTPAIR_BENCH_SETTINGS_H
#define TINTPAIR_BENCH_SETTINGS_H

// What the benchmark runs, how often and how long, and the budgets tintpair
// is held to.

#include <array>
#include <cstddef>

namespace bench {

struct Settings {
    int rounds = 7;
    int warmupRounds = 1;
    // Launches of each program per round. All but the last stop at the first
    // frame: start-up is cheap to sample and the noisiest figure.
    int starts = 5;
    double idleSeconds = 5.0;
    int motions = 1000;
    int motionIntervalUs = 1000;   // 1 kHz, a fast mouse; every program gets the same pace
    int quietMs = 300;             // no frame for this long: the program has caught up
    double startDeadlineS = 20.0;  // exec to first frame
    double settleDeadlineS = 10.0;
};

// False (and settings partly set) for anything but the options usage() lists.
bool parseSettings(int argc, char** argv, Settings& settings);
void usage();

struct Program {
    const char* name = "";
    const char* path = "";
    const char* title = "";  // WM_NAME, to tell the program's window from any other
};

// Run in this order, interleaved: bare, one triangle, tintpair, bare, ...
extern const std::array<Program, 3> kPrograms;
inline constexpr std::size_t kBare = 0;
inline constexpr std::size_t kTriangle = 1;
inline constexpr std::size_t kTintpair = 2;

inline constexpr double kFirstFrameBudget = 1.10;  // x one-triangle
inline constexpr double kMemoryBudget = 1.05;      // x one-triangle

}  // namespace bench

#endif
