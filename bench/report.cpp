#include "bench/report.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace bench {

namespace {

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
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

struct Figure {
    const char* label;
    const char* format;  // for one value
    double RunFigures::*field;
};

const std::array<Figure, 9> kFigures = {{
    {"first frame after exec, ms", "%.1f", &RunFigures::firstFrameMs},
    {"peak resident memory (VmHWM), KiB", "%.0f", &RunFigures::peakKiB},
    {"CPU while idle, ticks", "%.0f", &RunFigures::idleTicks},
    {"frames while idle", "%.0f", &RunFigures::idleFrames},
    {"thread wake-ups while idle", "%.0f", &RunFigures::idleWakeups},
    {"CPU per 1000 paced motions, ms", "%.0f", &RunFigures::dragCpuMsPer1000},
    {"frames per 1000 paced motions", "%.0f", &RunFigures::dragFramesPer1000},
    {"CPU per 1000 motions at once, ms", "%.1f", &RunFigures::burstCpuMsPer1000},
    {"frames per 1000 motions at once", "%.0f", &RunFigures::burstFramesPer1000},
}};

std::string formatted(const char* format, double value)
{
    std::array<char, 64> text = {};
    static_cast<void>(std::snprintf(text.data(), text.size(), format, value));
    return text.data();
}

std::string ratio(double numerator, double denominator)
{
    if (denominator == 0.0) {
        return numerator == 0.0 ? "=" : "n/a";
    }
    return formatted("%.2fx", numerator / denominator);
}

std::vector<double> column(const ProgramSamples& samples, double RunFigures::*field)
{
    if (field == &RunFigures::firstFrameMs) {
        return samples.firstFrames;
    }
    std::vector<double> values;
    values.reserve(samples.runs.size());
    for (const RunFigures& run : samples.runs) {
        values.push_back(run.*field);
    }
    return values;
}

}  // namespace

void logRun(const std::string& what, const Program& program, const RunFigures& run, const std::vector<double>& starts)
{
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
            medians.at(p) = median(column(samples.at(p), figure.field));
        }
        static_cast<void>(std::printf(
            "%-36s %10s %13s %10s %14s %10s\n", figure.label, formatted(figure.format, medians[kBare]).c_str(),
            formatted(figure.format, medians[kTriangle]).c_str(), formatted(figure.format, medians[kTintpair]).c_str(),
            ratio(medians[kTintpair], medians[kTriangle]).c_str(), ratio(medians[kTintpair], medians[kBare]).c_str()));
    }

    std::vector<std::string> missed;
    const auto check = [&missed](bool met, const char* name, const std::string& text) {
        static_cast<void>(std::printf("  %-6s %s\n", met ? "ok" : "MISSED", text.c_str()));
        if (!met) {
            missed.emplace_back(name);
        }
    };
    static_cast<void>(std::printf("\nBudget (tintpair):\n"));
    const double firstFrame = median(column(samples[kTintpair], &RunFigures::firstFrameMs)) /
                              median(column(samples[kTriangle], &RunFigures::firstFrameMs));
    check(firstFrame <= kFirstFrameBudget, "first frame",
          "first frame " + formatted("%.3f", firstFrame) + "x one-triangle, budget " +
              formatted("%.2f", kFirstFrameBudget) + "x");
    const double memory = median(column(samples[kTintpair], &RunFigures::peakKiB)) /
                          median(column(samples[kTriangle], &RunFigures::peakKiB));
    check(memory <= kMemoryBudget, "peak memory",
          "peak memory " + formatted("%.3f", memory) + "x one-triangle, budget " + formatted("%.2f", kMemoryBudget) +
              "x");
    const double idleWorst = worst(column(samples[kTintpair], &RunFigures::idleTicks));
    check(idleWorst == 0.0, "idle CPU",
          "idle CPU " + formatted("%.0f", idleWorst) + " ticks in the worst run, budget 0");
    // Not a budget of its own, but a timer or a poll loop too light to show
    // in ticks shows here.
    const double wakeupsWorst = worst(column(samples[kTintpair], &RunFigures::idleWakeups));
    static_cast<void>(
        std::printf("  %-6s idle wake-ups %.0f in the worst run\n", wakeupsWorst == 0.0 ? "ok" : "note", wakeupsWorst));
    return missed;
}

}  // namespace bench
