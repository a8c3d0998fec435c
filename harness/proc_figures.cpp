/*
 * Reads a process's memory, CPU time and scheduling figures from text files under /proc. Each call
 * opens its files afresh, so nothing is kept between readings. The memory figures report a
 * vanished process as an empty value, while the CPU and scheduler figures throw.
 */
#include "harness/proc_figures.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>

namespace harness {

namespace {

std::string procPath(pid_t pid, const std::string& file)
{
    return "/proc/" + std::to_string(pid) + "/" + file;
}

// One "Name:   1234 kB" line of /proc/PID/status.
std::optional<long> statusKib(pid_t pid, const std::string& name)
{
    // If the process is gone the file does not open, the loop never runs and the result is empty.
    std::ifstream status(procPath(pid, "status"));
    std::string line;
    while (std::getline(status, line)) {
        std::istringstream fields(line);
        std::string key;
        long kib = 0;
        // The key is read up to the first blank and so keeps its colon, which callers must include
        // in name. Lines whose value is not a number fail to parse and are passed over.
        if (fields >> key >> kib && key == name) {
            return kib;
        }
    }
    return std::nullopt;
}

}  // namespace

std::optional<long> residentKib(pid_t pid)
{
    return statusKib(pid, "VmRSS:");
}

std::optional<long> peakResidentKib(pid_t pid)
{
    return statusKib(pid, "VmHWM:");
}

std::optional<long> steadyResidentKib(pid_t pid)
{
    // Eight readings have seven gaps of 150 ms, so a call takes a little over a second.
    constexpr int kReadings = 8;
    constexpr std::chrono::milliseconds kApart{150};
    std::optional<long> least;
    for (int reading = 0; reading < kReadings; ++reading) {
        if (reading > 0) {
            std::this_thread::sleep_for(kApart);
        }
        const std::optional<long> kib = residentKib(pid);
        // A process that ends midway voids the earlier readings too.
        if (!kib) {
            return std::nullopt;
        }
        least = least ? std::min(*least, *kib) : *kib;
    }
    return least;
}

long cpuTicks(pid_t pid)
{
    const std::string path = procPath(pid, "stat");
    std::ifstream in(path);
    std::string stat;
    std::getline(in, stat);
    // The command name is in parentheses and may hold blanks; fields count on
    // from the last ')': state is field 3, utime 14, stime 15.
    const std::size_t close = stat.rfind(')');
    // Also the way out when the file could not be opened, as stat is then empty.
    if (close == std::string::npos) {
        throw std::runtime_error("cannot read " + path);
    }
    std::istringstream fields(stat.substr(close + 1));
    std::string field;
    long utime = 0;
    long stime = 0;
    // Counting starts at 3 because the first word after the parenthesis is the state; utime is
    // then the twelfth word read.
    for (int number = 3; number <= 15 && fields >> field; ++number) {
        if (number == 14) {
            utime = std::stol(field);
        } else if (number == 15) {
            stime = std::stol(field);
        }
    }
    return utime + stime;
}

SchedulerTotals schedulerTotals(pid_t pid)
{
    SchedulerTotals totals;
    std::error_code error;
    const std::filesystem::path tasks = procPath(pid, "task");
    // A folder that cannot be opened sets error and gives an empty loop, so the check can wait
    // until after it.
    for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
        // Time on CPU, time waiting for one, number of runs.
        std::ifstream in(task.path() / "schedstat");
        long long onCpu = 0;
        long long waiting = 0;
        long long runs = 0;
        // A thread that ended since the listing yields no numbers and is left out of the sums. The
        // waiting time is read only to reach the run count behind it.
        if (in >> onCpu >> waiting >> runs) {
            totals.cpuNanoseconds += onCpu;
            totals.runs += runs;
        }
    }
    if (error) {
        throw std::runtime_error("cannot list " + tasks.string() + ": " + error.message());
    }
    return totals;
}

}  // namespace harness
