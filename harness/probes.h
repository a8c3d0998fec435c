#ifndef TINTPAIR_HARNESS_PROBES_H
#define TINTPAIR_HARNESS_PROBES_H

// Pixel probes of a frame against the blending model, in two twins:
// probeFrame says what was expected and what was observed, for a check that
// fails; probeFrameSilent only answers, for a wait that polls. And the
// labels' checks: what each label's box must hold.

#include <array>
#include <string>
#include <vector>

#include "harness/blend_model.h"
#include "harness/colour.h"
#include "harness/image.h"
#include "harness/scene.h"

namespace harness {

struct Probe {
    const char* name = "";
    ScenePoint at;
    Rgb expected;
};

// The overlap, each triangle alone and the background.
[[nodiscard]] std::array<Probe, 4> frameProbes(const ExpectedFrame& want);

struct ProbeResult {
    Probe probe;
    Rgb observed;
    bool ok = false;
};

struct ProbeReport {
    bool ok = true;
    std::vector<ProbeResult> results;  // every probe, in frameProbes' order
    std::string text;                  // the probes that failed, Expected / Observed; empty when ok
};

[[nodiscard]] ProbeReport probeFrame(const Image& image, const ExpectedFrame& want);
[[nodiscard]] bool probeFrameSilent(const Image& image, const ExpectedFrame& want);

// Strokes are a pixel wide, so a label's pixels grow with the scene's
// side: at the start size "First" has some 85 and a readout some 145; a
// handful could be noise. The least a label may have there.
inline constexpr int kMinLabelPixels = 50;

// A label's box and what it must hold: at least minPixels pixels near
// colour and, with only, nothing but black and that colour. A place where
// nothing is drawn wants black only.
struct LabelCheck {
    const char* name = "";
    SceneRect box;
    Rgb colour;
    int minPixels = 0;
    bool only = false;
};

// The "First" marker after the first triangle, in its colour over black
// (no pixel drawn when that is black; it may cross its own strokes, which
// blend twice); the other marker's place empty; both readouts opaque white
// under every pair. Counts are for a window of that size.
[[nodiscard]] std::array<LabelCheck, 4> labelChecks(const SceneState& state, Size window);

struct LabelReport {
    bool ok = true;
    std::string text;  // the checks that failed, Expected / Observed; empty when ok
};

[[nodiscard]] LabelReport checkLabels(const Image& image, const SceneState& state);

}  // namespace harness

#endif
