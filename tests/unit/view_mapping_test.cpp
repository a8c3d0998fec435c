/*
 * Checks the bounds of the view for a window's width and height. The lower left corner stays at
 * the origin, the shorter side spans 1 and the longer side spans the ratio of the two, so a unit
 * square keeps its shape. Windows with a zero side go through the same checks.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "render/view_mapping.h"

namespace {

struct BoundsCase {
    int width;
    int height;
    double right;
    double top;
};

// Names the case in test listings, e.g. "600x300".
std::string caseName(const testing::TestParamInfo<BoundsCase>& info)
{
    // Test names must be unique within the suite, so a width and height may be listed only once.
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class ViewBoundsTest : public testing::TestWithParam<BoundsCase> {};

}  // namespace

TEST_P(ViewBoundsTest, KeepsTheUnitSquareUndistortedAtTheLowerLeft)
{
    const BoundsCase c = GetParam();
    const tintpair::ViewBounds bounds = tintpair::viewBounds(c.width, c.height);
    // The origin is compared exactly; the far edges are quotients such as 301 / 300 and get the
    // few rounding steps EXPECT_DOUBLE_EQ allows.
    EXPECT_EQ(bounds.left, 0.0);
    EXPECT_EQ(bounds.bottom, 0.0);
    EXPECT_DOUBLE_EQ(bounds.right, c.right);
    EXPECT_DOUBLE_EQ(bounds.top, c.top);
    // An infinite or empty range would make the projection unusable, which a division by a zero
    // side could cause.
    EXPECT_TRUE(std::isfinite(bounds.right) && std::isfinite(bounds.top));
    EXPECT_GT(bounds.right, bounds.left);
    EXPECT_GT(bounds.top, bounds.bottom);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ViewBoundsTest,
                         testing::Values(BoundsCase{300, 300, 1.0, 1.0},            // square
                                         BoundsCase{600, 300, 2.0, 1.0},            // wide
                                         BoundsCase{300, 600, 1.0, 2.0},            // tall
                                         BoundsCase{301, 300, 301.0 / 300.0, 1.0},  // just wider
                                         BoundsCase{300, 301, 1.0, 301.0 / 300.0},  // just taller
                                         BoundsCase{1, 1, 1.0, 1.0}, BoundsCase{1, 5000, 1.0, 5000.0},
                                         BoundsCase{5000, 1, 5000.0, 1.0},
                                         // A minimised window reports zeros; a zero side counts as 1.
                                         BoundsCase{300, 0, 300.0, 1.0}, BoundsCase{0, 300, 1.0, 300.0},
                                         BoundsCase{0, 0, 1.0, 1.0}),
                         caseName);
