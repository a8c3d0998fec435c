// The picture under every blend pair and drawing order: the blended colours,
// the "First" marker and the readouts.

#include <gtest/gtest.h>

#include "harness/blend_model.h"
#include "harness/cases.h"
#include "harness/image.h"
#include "harness/probe_assertions.h"
#include "harness/tintpair_app.h"

namespace {

using harness::BlendCase;
using harness::Image;
using harness::TintpairApp;

class BlendTest : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendTest, FrameFollowsTheBlendingEquation)
{
    const BlendCase& c = GetParam();
    TintpairApp app;
    if (c.leftRow) {
        app.dragToRow(harness::kLeftColumn, *c.leftRow);
    }
    if (c.rightRow) {
        app.dragToRow(harness::kRightColumn, *c.rightRow);
    }
    // Each character is its own keysym.
    for (const char key : c.keys) {
        app.window().tapKey(static_cast<unsigned long>(key));
    }
    const Image image = app.settledFrame();

    EXPECT_TRUE(harness::probesMatch(image, harness::expectedFrame(c.state())));
    // The marker after the first triangle in its colour, the other marker's
    // place empty, the readouts plain white.
    EXPECT_TRUE(harness::labelsMatch(image, c.state()));
}

INSTANTIATE_TEST_SUITE_P(PairsAndOrders, BlendTest, testing::ValuesIn(harness::blendCases()),
                         [](const testing::TestParamInfo<BlendCase>& info) { return info.param.name; });

}  // namespace
