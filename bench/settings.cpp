/*
 * Fixes the three measured programs and reads the command line into a Settings. Options come as
 * name and value pairs that overwrite the defaults, and the ranges are checked once at the end.
 */
#include "bench/settings.h"

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "bench/titles.h"
#include "harness/program_text.h"

namespace bench {

// Paths come from the build; titles are the programs' own.
const std::array<Program, 3> kPrograms = {{
    {"bare", TINTPAIR_BENCH_BARE_PATH, kBareWindowTitle},
    {"one-triangle", TINTPAIR_BENCH_TRIANGLE_PATH, kTriangleWindowTitle},
    {"tintpair", TINTPAIR_BENCH_TINTPAIR_PATH, harness::kTintpairTitle},
}};

void usage()
{
    static_cast<void>(std::fprintf(stderr,
                                   "usage: tintpair_bench [--rounds N] [--starts N] [--warmup N] [--idle SECONDS]\n"
                                   "                      [--motions N] [--interval MICROSECONDS]\n"
                                   "Needs an X display with DAMAGE and XTEST (DISPLAY).\n"));
}

bool parseSettings(int argc, char** argv, Settings& settings)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Help shares the failure path, so main() prints the usage and exits with 2.
        if (name == "-h" || name == "--help") {
            return false;
        }
        if (i + 1 >= args.size()) {
            return false;
        }
        // Steps past the value, so the loop's own increment lands on the next name: in "--rounds 3
        // --idle 2" the names are at 0 and 2.
        const std::string& value = args[++i];
        // stoi and stod throw when no number can be read or it does not fit the type.
        try {
            if (name == "--rounds") {
                settings.rounds = std::stoi(value);
            } else if (name == "--starts") {
                settings.starts = std::stoi(value);
            } else if (name == "--warmup") {
                settings.warmupRounds = std::stoi(value);
            } else if (name == "--idle") {
                settings.idleSeconds = std::stod(value);
            } else if (name == "--motions") {
                settings.motions = std::stoi(value);
            } else if (name == "--interval") {
                settings.motionIntervalUs = std::stoi(value);
            } else {
                return false;
            }
        } catch (const std::exception&) {
            return false;
        }
    }
    // At least one motion is needed because measureDrag() divides by the count. An interval of 0
    // is valid and sends the motions at once.
    return settings.rounds >= 1 && settings.warmupRounds >= 0 && settings.starts >= 1 && settings.idleSeconds > 0.0 &&
           settings.motions >= 1 && settings.motionIntervalUs >= 0;
}

}  // namespace bench
