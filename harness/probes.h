#ifndef TINTPAIR_HARNESS_PROBES_H
#define TINTPAIR_HARNESS_PROBES_H

// Pixel probes of a frame against the blending model, in two twins:
// probeFrame says what was expected and what was observed, for a check that
// fails; probeFrameSilent only answers, for a wait that polls.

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

}  // namespace harness

#endif
