// The picture under every blend pair and drawing order: the blended colours,
// the "First" marker and the readouts.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "harness/blend_model.h"
#include "harness/colour.h"
#include "harness/image.h"
#include "harness/probe_assertions.h"
#include "harness/scene.h"
#include "harness/tintpair_app.h"

namespace {

using harness::ExpectedFrame;
using harness::Image;
using harness::PixelRect;
using harness::Rgb;
using harness::SceneState;
using harness::TintpairApp;

// Columns well inside each half of the 300 by 300 window.
constexpr int kLeftColumn = 75;
constexpr int kRightColumn = 225;

// A stroke label has a few hundred pixels; a handful could be noise.
constexpr int kMinLabelPixels = 50;

struct BlendCase {
    const char* name;
    const char* keys;  // typed in order; each is its own keysym
    char pairKey;
    bool leftFirst;
    std::optional<int> leftRow;  // a drag to this row sets the left alpha
    std::optional<int> rightRow;
};

// Failure messages name the case.
void PrintTo(const BlendCase& c, std::ostream* out)
{
    *out << c.name;
}

class BlendTest : public testing::TestWithParam<BlendCase> {};

TEST_P(BlendTest, FrameFollowsTheBlendingEquation)
{
    const BlendCase& c = GetParam();
    TintpairApp app;
    SceneState state;
    state.pairKey = c.pairKey;
    state.leftFirst = c.leftFirst;
    if (c.leftRow) {
        app.dragToRow(kLeftColumn, *c.leftRow);
        state.leftAlpha = harness::alphaAtRow(*c.leftRow, harness::kStartSize.height);
    }
    if (c.rightRow) {
        app.dragToRow(kRightColumn, *c.rightRow);
        state.rightAlpha = harness::alphaAtRow(*c.rightRow, harness::kStartSize.height);
    }
    for (const char* key = c.keys; *key != '\0'; ++key) {
        app.window().tapKey(static_cast<unsigned long>(*key));
    }
    const ExpectedFrame want = harness::expectedFrame(state);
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

// Rows 60, 210 and 300 of the 300-pixel window give alphas 0.8, 0.3 and 0.
std::vector<BlendCase> blendCases()
{
    const std::optional<int> untouched;
    return {
        {"at_start", "", '1', true, untouched, untouched},
        {"T", "T", '1', false, untouched, untouched},
        {"t", "t", '1', false, untouched, untouched},
        {"Tt_restores", "Tt", '1', true, untouched, untouched},
        {"tt_restores", "tt", '1', true, untouched, untouched},
        {"2", "2", '2', true, untouched, untouched},
        {"2T", "2T", '2', false, untouched, untouched},
        {"3", "3", '3', true, untouched, untouched},
        {"3t", "3t", '3', false, untouched, untouched},
        {"4", "4", '4', true, untouched, untouched},
        {"4T", "4T", '4', false, untouched, untouched},
        {"41_back_to_1", "41", '1', true, untouched, untouched},
        {"alphas_80_30", "", '1', true, 60, 210},
        {"alphas_80_30_T", "T", '1', false, 60, 210},
        {"alphas_80_30_2", "2", '2', true, 60, 210},
        {"alphas_80_30_2T", "2T", '2', false, 60, 210},
        {"alphas_80_30_3", "3", '3', true, 60, 210},
        {"alphas_80_30_3T", "3T", '3', false, 60, 210},
        {"alphas_80_30_4", "4", '4', true, 60, 210},
        {"alphas_80_30_4T", "4T", '4', false, 60, 210},
        // A transparent first triangle hides its marker too, except under 4.
        {"left_transparent", "", '1', true, 300, untouched},
        {"right_transparent_T", "T", '1', false, untouched, 300},
        {"left_transparent_2", "2", '2', true, 300, untouched},
        {"left_transparent_4", "4", '4', true, 300, untouched},
    };
}

INSTANTIATE_TEST_SUITE_P(PairsAndOrders, BlendTest, testing::ValuesIn(blendCases()),
                         [](const testing::TestParamInfo<BlendCase>& info) { return std::string(info.param.name); });

}  // namespace
