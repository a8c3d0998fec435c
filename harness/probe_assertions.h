#ifndef TINTPAIR_HARNESS_PROBE_ASSERTIONS_H
#define TINTPAIR_HARNESS_PROBE_ASSERTIONS_H

// The probes and the label checks as GoogleTest assertions, for the tests only: the rest of the
// harness builds without GoogleTest.

#include <gtest/gtest.h>

#include "harness/probes.h"

namespace harness {

// Success when the four probe points show the expected colours.
inline testing::AssertionResult probesMatch(const Image& image, const ExpectedFrame& want)
{
    const ProbeReport report = probeFrame(image, want);
    if (report.ok) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << report.text;
}

// Success when every label's box holds what labelChecks says.
inline testing::AssertionResult labelsMatch(const Image& image, const SceneState& state)
{
    const LabelReport report = checkLabels(image, state);
    if (report.ok) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << report.text;
}

}  // namespace harness

#endif
