/*
 * Checks a frame at four fixed scene points against the expected colours. Both checks take their
 * points from frameProbes and compare with near's default tolerance, so they agree on the same
 * picture. One records every point and words the misses, the other stops at the first miss and
 * builds no text.
 */
#include "harness/probes.h"

#include <algorithm>
#include <sstream>

namespace harness {

std::array<Probe, 4> frameProbes(const ExpectedFrame& want)
{
    return {{
        {"overlap", kOverlapPoint, want.overlap},
        {"left only", kLeftOnlyPoint, want.leftOnly},
        {"right only", kRightOnlyPoint, want.rightOnly},
        {"background", kBackgroundPoint, want.background},
    }};
}

ProbeReport probeFrame(const Image& image, const ExpectedFrame& want)
{
    ProbeReport report;
    std::ostringstream wrong;
    for (const Probe& probe : frameProbes(want)) {
        const Rgb observed = colourAt(image, probe.at);
        const bool ok = near(observed, probe.expected);
        report.results.push_back({probe, observed, ok});
        // The report starts out ok and a miss only ever clears it, so later matches cannot hide an
        // earlier failure.
        if (!ok) {
            report.ok = false;
            wrong << "\n  " << probe.name << " at scene (" << probe.at.x << ", " << probe.at.y << "): Expected "
                  << probe.expected << ", Observed " << observed;
        }
    }
    if (!report.ok) {
        std::ostringstream text;
        text << "in a " << image.size() << " frame:" << wrong.str();
        report.text = text.str();
    }
    return report;
}

bool probeFrameSilent(const Image& image, const ExpectedFrame& want)
{
    // Kept in a variable because begin and end must come from the same array.
    const std::array<Probe, 4> probes = frameProbes(want);
    return std::all_of(probes.begin(), probes.end(),
                       [&](const Probe& probe) { return near(colourAt(image, probe.at), probe.expected); });
}

}  // namespace harness
