// The picture under every blend pair and drawing order: the blended colours,
// the "First" marker and the readouts.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "x_driver.h"

namespace {

using e2e::ExpectedFrame;
using e2e::SceneState;
using xdriver::Image;
using xdriver::PixelRect;
using xdriver::Rgb;
using xdriver::TintpairApp;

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
        e2e::dragToRow(app, kLeftColumn, *c.leftRow);
        state.leftAlpha = e2e::alphaAtRow(*c.leftRow, e2e::kStartSize.height);
    }
    if (c.rightRow) {
        e2e::dragToRow(app, kRightColumn, *c.rightRow);
        state.rightAlpha = e2e::alphaAtRow(*c.rightRow, e2e::kStartSize.height);
    }
    for (const char* key = c.keys; *key != '\0'; ++key) {
        app.window().tapKey(static_cast<unsigned long>(*key));
    }
    const ExpectedFrame want = e2e::expectedFrame(state);
    const Image image = e2e::settledFrame(app);

    EXPECT_TRUE(e2e::probesMatch(image, want));

    // The marker is drawn right after the first triangle, in its colour, over
    // black; the other marker place stays empty.
    const auto notBlack = [](Rgb p) { return !e2e::isBlack(p); };
    const PixelRect firstBox = e2e::pixelsIn(c.leftFirst ? e2e::kLeftMarkerBox : e2e::kRightMarkerBox, image.size());
    const PixelRect otherBox = e2e::pixelsIn(c.leftFirst ? e2e::kRightMarkerBox : e2e::kLeftMarkerBox, image.size());
    if (e2e::isBlack(want.marker)) {
        EXPECT_EQ(image.count(firstBox, notBlack), 0) << "a fully transparent first triangle's marker shows";
    } else {
        const int markerPixels =
            image.count(firstBox, [&](Rgb p) { return xdriver::near(p, want.marker, e2e::kColourTolerance); });
        EXPECT_GE(markerPixels, kMinLabelPixels) << "marker in " << want.marker;
    }
    EXPECT_EQ(image.count(otherBox, notBlack), 0) << "something drawn where the other marker would be";

    // Opaque white under every pair: only white strokes on black.
    for (const e2e::SceneRect& box : {e2e::kLeftReadoutBox, e2e::kRightReadoutBox}) {
        const PixelRect pixels = e2e::pixelsIn(box, image.size());
        EXPECT_GE(image.count(pixels, e2e::isWhite), kMinLabelPixels) << "readout at x = " << box.left;
        EXPECT_EQ(image.count(pixels, [](Rgb p) { return !e2e::isBlack(p) && !e2e::isWhite(p); }), 0)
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
