// The picture under every blend pair and drawing order: the blended colours,
// the "First" marker and the readouts.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "harness/blend_model.h"
#include "harness/cases.h"
#include "harness/colour.h"
#include "harness/image.h"
#include "harness/probe_assertions.h"
#include "harness/scene.h"
#include "harness/tintpair_app.h"

namespace {

using harness::BlendCase;
using harness::ExpectedFrame;
using harness::Image;
using harness::PixelRect;
using harness::Rgb;
using harness::TintpairApp;

// A stroke label has a few hundred pixels; a handful could be noise.
constexpr int kMinLabelPixels = 50;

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
    const ExpectedFrame want = harness::expectedFrame(c.state());
    const Image image = app.settledFrame();

    EXPECT_TRUE(harness::probesMatch(image, want));

    // The marker is drawn right after the first triangle, in its colour, over
    // black; the other marker place stays empty.
    const auto notBlack = [](Rgb p) { return !harness::isBlack(p); };
    const PixelRect firstBox =
        harness::pixelsIn(c.leftFirst ? harness::kLeftMarkerBox : harness::kRightMarkerBox, image.size());
    const PixelRect otherBox =
        harness::pixelsIn(c.leftFirst ? harness::kRightMarkerBox : harness::kLeftMarkerBox, image.size());
    if (harness::isBlack(want.marker)) {
        EXPECT_EQ(image.count(firstBox, notBlack), 0) << "a fully transparent first triangle's marker shows";
    } else {
        const int markerPixels = image.count(firstBox, [&](Rgb p) { return harness::near(p, want.marker); });
        EXPECT_GE(markerPixels, kMinLabelPixels) << "marker in " << want.marker;
    }
    EXPECT_EQ(image.count(otherBox, notBlack), 0) << "something drawn where the other marker would be";

    // Opaque white under every pair: only white strokes on black.
    for (const harness::SceneRect& box : {harness::kLeftReadoutBox, harness::kRightReadoutBox}) {
        const PixelRect pixels = harness::pixelsIn(box, image.size());
        EXPECT_GE(image.count(pixels, harness::isWhite), kMinLabelPixels) << "readout at x = " << box.left;
        EXPECT_EQ(image.count(pixels, [](Rgb p) { return !harness::isBlack(p) && !harness::isWhite(p); }), 0)
            << "readout at x = " << box.left << " is not plain white";
    }
}

INSTANTIATE_TEST_SUITE_P(PairsAndOrders, BlendTest, testing::ValuesIn(harness::blendCases()),
                         [](const testing::TestParamInfo<BlendCase>& info) { return info.param.name; });

}  // namespace
