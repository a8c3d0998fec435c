/*
 * Turns the collected samples into a table, verdicts and a list of missed budgets. Each row of
 * kFigures names a field and the launches that feed it; column() pulls those values out, median()
 * or worst() reduces them, and formatted() renders them. report() prints the table, then judge()
 * weighs tintpair against its budgets from the same samples. logRun() stands apart: it writes
 * progress to stderr, which keeps stdout for the results.
 */
#include "bench/report.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace bench {

namespace {

// Takes a copy because sorting reorders it. An odd count gives the middle value, so {5, 1, 3}
// gives 3; an even one the mean of the middle two, so {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5.
double median(std::vector<double> values)
{
    if (values.empty()) {
        return 0.0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    if (values.size() % 2 == 1) {
        return values[middle];
    }
    return (values[middle - 1] + values[middle]) / 2.0;
}

double worst(const std::vector<double>& values)
{
    // max_element returns end() for an empty list, which must not be dereferenced, so emptiness is
    // tested first.
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

// Which launches a figure is taken from.
enum class Launches { Full, Every };

struct Figure {
    const char* label;
    const char* format;  // for one value
    double RunFigures::*field;
    Launches from;
};

// The first frame is measured on every launch, short ones included; the
// rest only on full runs.
const std::array<Figure, 9> kFigures = {{
    {"first frame after exec, ms", "%.1f", &RunFigures::firstFrameMs, Launches::Every},
    {"peak resident memory (VmHWM), KiB", "%.0f", &RunFigures::peakKiB, Launches::Full},
    {"CPU while idle, ticks", "%.0f", &RunFigures::idleTicks, Launches::Full},
    {"frames while idle", "%.0f", &RunFigures::idleFrames, Launches::Full},
    {"thread wake-ups while idle", "%.0f", &RunFigures::idleWakeups, Launches::Full},
    {"CPU per 1000 paced motions, ms", "%.0f", &RunFigures::dragCpuMsPer1000, Launches::Full},
    {"frames per 1000 paced motions", "%.0f", &RunFigures::dragFramesPer1000, Launches::Full},
    {"CPU per 1000 motions at once, ms", "%.1f", &RunFigures::burstCpuMsPer1000, Launches::Full},
    {"frames per 1000 motions at once", "%.0f", &RunFigures::burstFramesPer1000, Launches::Full},
}};

// Bound by position: when a row of kFigures is inserted or moved, these indexes must follow, or
// judge() tests the wrong figure.
const Figure& kFirstFrame = kFigures[0];
const Figure& kPeakMemory = kFigures[1];
const Figure& kIdleTicks = kFigures[2];
const Figure& kIdleWakeups = kFigures[4];

std::string formatted(const char* format, double value)
{
    // Output longer than 63 characters is cut; the format must take exactly one double.
    std::array<char, 64> text = {};
    static_cast<void>(std::snprintf(text.data(), text.size(), format, value));
    return text.data();
}

std::string ratio(double numerator, double denominator)
{
    // A zero baseline cannot be divided by: 0 against 0 prints "=", 3 against 0 prints "n/a".
    // Otherwise 54 against 50 prints "1.08x".
    if (denominator == 0.0) {
        return numerator == 0.0 ? "=" : "n/a";
    }
    return formatted("%.2fx", numerator / denominator);
}

std::vector<double> column(const ProgramSamples& samples, const Figure& figure)
{
    // The field is not consulted here, so Every suits only the first frame; short launches leave
    // no RunFigures to read.
    if (figure.from == Launches::Every) {
        return samples.firstFrames;
    }
    std::vector<double> values;
    values.reserve(samples.runs.size());
    for (const RunFigures& run : samples.runs) {
        values.push_back(run.*figure.field);
    }
    return values;
}

void printTable(const Samples& samples, const Settings& settings)
{
    // Tintpair's counts stand for all three programs, as runAll() adds to each equally. The
    // default 7 rounds of 5 starts give 7 runs and 35 first frames.
    static_cast<void>(
        std::printf("\nMedians of %zu interleaved rounds (first frame: of %zu launches each); idle %g s, "
                    "%d drag motions paced at %d us, then %d at once.\n",
                    samples[kTintpair].runs.size(), samples[kTintpair].firstFrames.size(), settings.idleSeconds,
                    settings.motions, settings.motionIntervalUs, settings.motions));
    static_cast<void>(std::printf("%-36s %10s %13s %10s %14s %10s\n", "figure", "bare", "one-triangle", "tintpair",
                                  "tp/one-tri", "tp/bare"));
    for (const Figure& figure : kFigures) {
        std::array<double, kPrograms.size()> medians = {};
        for (std::size_t p = 0; p < kPrograms.size(); ++p) {
            medians.at(p) = median(column(samples.at(p), figure));
        }
        static_cast<void>(std::printf(
            "%-36s %10s %13s %10s %14s %10s\n", figure.label, formatted(figure.format, medians[kBare]).c_str(),
            formatted(figure.format, medians[kTriangle]).c_str(), formatted(figure.format, medians[kTintpair]).c_str(),
            ratio(medians[kTintpair], medians[kTriangle]).c_str(), ratio(medians[kTintpair], medians[kBare]).c_str()));
    }
}

struct Verdict {
    const char* name;  // nullptr: a note, not a budget
    bool met;
    std::string text;
};

// Tintpair's budgets against the one-triangle baseline, then the note.
std::vector<Verdict> judge(const Samples& samples)
{
    // A ratio of medians: 56 ms against 50 ms gives 1.12, over the first-frame budget of 1.10.
    const auto tintpairOverTriangle = [&](const Figure& figure) {
        return median(column(samples[kTintpair], figure)) / median(column(samples[kTriangle], figure));
    };
    const double firstFrame = tintpairOverTriangle(kFirstFrame);
    const double memory = tintpairOverTriangle(kPeakMemory);
    // The worst run counts, not the median: ticks of 0, 0, 0, 0, 0, 0, 1 have a median of 0 but
    // miss the budget.
    const double idleWorst = worst(column(samples[kTintpair], kIdleTicks));
    // Not a budget of its own, but a timer or a poll loop too light to show
    // in ticks shows here.
    const double wakeupsWorst = worst(column(samples[kTintpair], kIdleWakeups));
    // Measured ratios print with one more decimal than the budgets, so a missed 1.104 does not
    // read as 1.10.
    return {
        {"first frame", firstFrame <= kFirstFrameBudget,
         "first frame " + formatted("%.3f", firstFrame) + "x one-triangle, budget " +
             formatted("%.2f", kFirstFrameBudget) + "x"},
        {"peak memory", memory <= kMemoryBudget,
         "peak memory " + formatted("%.3f", memory) + "x one-triangle, budget " + formatted("%.2f", kMemoryBudget) +
             "x"},
        {"idle CPU", idleWorst == 0.0,
         "idle CPU " + formatted("%.0f", idleWorst) + " ticks in the worst run, budget 0"},
        {nullptr, wakeupsWorst == 0.0, "idle wake-ups " + formatted("%.0f", wakeupsWorst) + " in the worst run"},
    };
}

void printVerdicts(const std::vector<Verdict>& verdicts)
{
    static_cast<void>(std::printf("\nBudget (tintpair):\n"));
    for (const Verdict& v : verdicts) {
        // The note also reads "ok" while its condition holds; "note" appears only once wake-ups
        // were seen.
        const char* mark = v.met ? "ok" : (v.name != nullptr ? "MISSED" : "note");
        static_cast<void>(std::printf("  %-6s %s\n", mark, v.text.c_str()));
    }
}

}  // namespace

void logRun(const std::string& what, const Program& program, const RunFigures& run, const std::vector<double>& starts)
{
    // Stays empty when settings.starts is 1, as the round then has no short launches, and their
    // line is left out.
    std::string shortStarts;
    for (const double firstFrame : starts) {
        shortStarts += formatted(" %.1f", firstFrame);
    }
    if (!shortStarts.empty()) {
        static_cast<void>(std::fprintf(stderr, "%-9s %-13s first frame of short launches, ms:%s\n", what.c_str(),
                                       program.name, shortStarts.c_str()));
    }
    static_cast<void>(std::fprintf(
        stderr,
        "%-9s %-13s first frame %6.1f ms, VmHWM %6.0f KiB, idle %.0f ticks %.0f frames %.0f wake-ups, "
        "per 1000 motions: paced %4.0f ms %4.0f frames, at once %4.1f ms %4.0f frames\n",
        what.c_str(), program.name, run.firstFrameMs, run.peakKiB, run.idleTicks, run.idleFrames, run.idleWakeups,
        run.dragCpuMsPer1000, run.dragFramesPer1000, run.burstCpuMsPer1000, run.burstFramesPer1000));
}

std::vector<std::string> report(const Samples& samples, const Settings& settings)
{
    printTable(samples, settings);
    const std::vector<Verdict> verdicts = judge(samples);
    printVerdicts(verdicts);
    std::vector<std::string> missed;
    for (const Verdict& v : verdicts) {
        // The null test keeps the note out of the list that decides main()'s exit code, and keeps
        // a string from being built from nullptr.
        if (v.name != nullptr && !v.met) {
            missed.emplace_back(v.name);
        }
    }
    return missed;
}

}  // namespace bench
