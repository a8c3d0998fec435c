/*
 * Compares a frame with the blending model, at four probe points and in the four label boxes.
 * frameProbes and labelChecks build tables of what is expected; probeFrame and checkLabels walk
 * them, gather every mismatch and write a report only when there is one. probeFrameSilent reads
 * the same probe table, so it agrees with probeFrame on any frame.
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
        if (!ok) {
            // ok starts true and is only ever cleared, so one bad probe fails the frame while the
            // rest are still examined.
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

std::array<LabelCheck, 4> labelChecks(const SceneState& state, Size window)
{
    const Rgb marker = expectedFrame(state).marker;
    const bool markerShows = !isBlack(marker);
    const Rgb white{255, 255, 255};
    // Multiplying before dividing keeps the integer scale: a 600x400 window has side 400, so 50 *
    // 400 / 300 gives 66. Dividing first would give 50.
    const int least = kMinLabelPixels * sceneSide(window) / sceneSide(kStartSize);
    // A black marker cannot be told from the background, so its check turns into a minimum of 0
    // and nothing but black.
    return {{
        {"first marker", state.leftFirst ? kLeftMarkerBox : kRightMarkerBox, marker, markerShows ? least : 0,
         !markerShows},
        {"other marker's place", state.leftFirst ? kRightMarkerBox : kLeftMarkerBox, Rgb{}, 0, true},
        {"left readout", kLeftReadoutBox, white, least, true},
        {"right readout", kRightReadoutBox, white, least, true},
    }};
}

LabelReport checkLabels(const Image& image, const SceneState& state)
{
    LabelReport report;
    std::ostringstream wrong;
    for (const LabelCheck& check : labelChecks(state, image.size())) {
        const PixelRect box = pixelsIn(check.box, image.size());
        const int drawn = image.count(box, [&](Rgb p) { return near(p, check.colour); });
        // Pixels near the label's colour or black are left out, so this counts strays alone.
        const int other = image.count(box, [&](Rgb p) { return !isBlack(p) && !near(p, check.colour); });
        if (drawn < check.minPixels) {
            wrong << "\n  " << check.name << ": Expected at least " << check.minPixels << " pixels of " << check.colour
                  << ", Observed " << drawn;
        }
        // Not an else: a label can have too few pixels and strays as well, and both are reported.
        if (check.only && other != 0) {
            wrong << "\n  " << check.name << ": Expected nothing but black and " << check.colour << ", Observed "
                  << other << " other pixels";
        }
    }
    report.ok = wrong.str().empty();
    if (!report.ok) {
        std::ostringstream text;
        text << "labels in a " << image.size() << " frame:" << wrong.str();
        report.text = text.str();
    }
    return report;
}

bool probeFrameSilent(const Image& image, const ExpectedFrame& want)
{
    const std::array<Probe, 4> probes = frameProbes(want);
    // Stops at the first mismatch and builds no text, which keeps polling cheap.
    return std::all_of(probes.begin(), probes.end(),
                       [&](const Probe& probe) { return near(colourAt(image, probe.at), probe.expected); });
}

}  // namespace harness
