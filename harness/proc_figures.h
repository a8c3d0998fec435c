#ifndef TINTPAIR_HARNESS_PROC_FIGURES_H
#define TINTPAIR_HARNESS_PROC_FIGURES_H

// What the kernel reports of a live process in /proc: memory, CPU time and
// how often its threads ran.

#include <sys/types.h>

#include <optional>

namespace harness {

// Resident set size (VmRSS) and its peak (VmHWM), KiB; empty once the
// process is gone.
[[nodiscard]] std::optional<long> residentKib(pid_t pid);
[[nodiscard]] std::optional<long> peakResidentKib(pid_t pid);

// The smallest of several readings about a second apart in all. The GL
// driver's worker threads let go of some memory a little after a frame, so
// a single reading may catch a passing peak of several MiB.
[[nodiscard]] std::optional<long> steadyResidentKib(pid_t pid);

// utime + stime of the whole process, all threads, in clock ticks. Throws
// std::runtime_error once the process is gone.
[[nodiscard]] long cpuTicks(pid_t pid);

// Summed over all the process's threads, from the scheduler's own counts.
struct SchedulerTotals {
    long long cpuNanoseconds = 0;  // finer than ticks, for figures small per event
    long long runs = 0;            // times a thread was put on a CPU: every wake-up counts
};

// Throws std::runtime_error once the process is gone.
[[nodiscard]] SchedulerTotals schedulerTotals(pid_t pid);

}  // namespace harness

#endif
