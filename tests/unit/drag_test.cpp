#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "core/viewer_state.h"
#include "harness/blend_model.h"
#include "input/mouse.h"

using tintpair::alphaFromPointer;
using tintpair::applyDrag;
using tintpair::clampAlpha;
using tintpair::dragTargetsLeft;
using tintpair::ViewerState;

namespace {

struct AlphaCase {
    int y;
    int height;
    float alpha;
};

// Names the case in test listings, e.g. "y_m5_in_300" for y = -5.
std::string caseName(const testing::TestParamInfo<AlphaCase>& info)
{
    const int y = info.param.y;
    return "y_" + std::string(y < 0 ? "m" : "") + std::to_string(y < 0 ? -y : y) + "_in_" +
           std::to_string(info.param.height);
}

class AlphaFromPointerTest : public testing::TestWithParam<AlphaCase> {};

}  // namespace

TEST_P(AlphaFromPointerTest, TopIsOneBottomIsZeroClamped)
{
    const AlphaCase c = GetParam();
    EXPECT_FLOAT_EQ(alphaFromPointer(c.y, c.height), c.alpha);
}

INSTANTIATE_TEST_SUITE_P(Heights, AlphaFromPointerTest,
                         testing::Values(AlphaCase{0, 300, 1.0F}, AlphaCase{60, 300, 0.8F}, AlphaCase{150, 300, 0.5F},
                                         AlphaCase{299, 300, 1.0F / 300.0F}, AlphaCase{300, 300, 0.0F},
                                         // Drags that leave the window clamp.
                                         AlphaCase{-1, 300, 1.0F}, AlphaCase{-100000, 300, 1.0F},
                                         AlphaCase{301, 300, 0.0F}, AlphaCase{100000, 300, 0.0F},
                                         // The scene's top edge in a 300 by 600 window.
                                         AlphaCase{300, 600, 0.5F},
                                         // No height yet, or a minimised window: stays finite.
                                         AlphaCase{0, 0, 1.0F}, AlphaCase{1, 0, 0.0F}, AlphaCase{-5, 0, 1.0F}),
                         caseName);

// Every row in and around windows of a few heights: the program's 32-bit
// value is the model's, to the float.
TEST(AlphaFromPointer, AgreesWithTheModelOnEveryRow)
{
    for (const int height : {1, 2, 299, 300, 301, 600}) {
        for (int y = -10; y <= height + 10; ++y) {
            ASSERT_EQ(alphaFromPointer(y, height), static_cast<float>(harness::alphaAtRow(y, height)))
                << "row " << y << " of " << height;
        }
    }
}

// The page's sliders set alphas through the same rule as a drag.
TEST(ClampAlpha, KeepsAlphasWithinZeroAndOne)
{
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    const struct {
        float value;
        float alpha;
    } cases[] = {{0.0F, 0.0F},  {0.37F, 0.37F},    {1.0F, 1.0F},       {-0.01F, 0.0F},
                 {1.01F, 1.0F}, {kInfinity, 1.0F}, {-kInfinity, 0.0F}, {std::numeric_limits<float>::quiet_NaN(), 0.0F}};
    for (const auto& c : cases) {
        EXPECT_EQ(clampAlpha(c.value), c.alpha) << "for " << c.value;
    }
}

TEST(DragSide, SplitsAtHalfTheWindowWidth)
{
    struct SideCase {
        float anchorX;
        int width;
        bool left;
    };
    const SideCase cases[] = {
        {149.0F, 300, true}, {150.0F, 300, false},                     // even width
        {149.0F, 301, true}, {150.0F, 301, false},                     // odd width truncates to 150
        {0.0F, 1, false},    {-1.0F, 0, true},      {0.0F, 0, false},  // tiny and empty windows
        {299.0F, 600, true}, {300.0F, 600, false},                     // wide: split by pixels
        {-50.0F, 300, true}, {5000.0F, 300, false},                    // presses reported off the window
    };
    for (const SideCase& c : cases) {
        EXPECT_EQ(dragTargetsLeft(c.anchorX, c.width), c.left) << "x=" << c.anchorX << " width=" << c.width;
    }
}

TEST(ApplyDrag, SetsOnlyTheSidePickedByTheLatestButtonEvent)
{
    ViewerState state;
    state.windowWidth = 300;
    state.windowHeight = 300;

    state.anchorX = 100.0F;
    applyDrag(state, 60);
    EXPECT_FLOAT_EQ(state.leftAlpha, 0.8F);
    EXPECT_FLOAT_EQ(state.rightAlpha, 0.5F);

    // A second button pressed in the right half takes over the drag.
    state.anchorX = 200.0F;
    applyDrag(state, 270);
    EXPECT_FLOAT_EQ(state.leftAlpha, 0.8F);
    EXPECT_FLOAT_EQ(state.rightAlpha, 0.1F);
}

TEST(ApplyDrag, ZeroHeightKeepsAlphasInRange)
{
    ViewerState state;
    state.windowWidth = 300;
    state.windowHeight = 0;
    for (const int y : {-10, 0, 10}) {
        applyDrag(state, y);
        EXPECT_GE(state.leftAlpha, 0.0F);
        EXPECT_LE(state.leftAlpha, 1.0F);
    }
}
