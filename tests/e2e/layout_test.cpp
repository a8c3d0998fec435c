// The scene square under resizing: undistorted, anchored at the lower left,
// the rest of the window black.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "harness/blend_model.h"
#include "harness/cases.h"
#include "harness/colour.h"
#include "harness/image.h"
#include "harness/probe_assertions.h"
#include "harness/scene.h"
#include "harness/tintpair_app.h"

namespace {

using harness::Image;
using harness::PixelRect;
using harness::Rgb;
using harness::Size;
using harness::TintpairApp;

// Rasterised edges and the thin tips near a vertex may miss a pixel or two.
constexpr int kEdgeTolerance = 2;

// The smallest rectangle holding every pixel for which keep is true.
PixelRect boundingBox(const Image& image, const std::function<bool(Rgb)>& keep)
{
    PixelRect box{image.width(), image.height(), 0, 0};
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (keep(image.at(x, y))) {
                box.left = std::min(box.left, x);
                box.top = std::min(box.top, y);
                box.right = std::max(box.right, x + 1);
                box.bottom = std::max(box.bottom, y + 1);
            }
        }
    }
    return box;
}

testing::AssertionResult closeTo(const PixelRect& got, const PixelRect& want)
{
    const bool close =
        std::abs(got.left - want.left) <= kEdgeTolerance && std::abs(got.right - want.right) <= kEdgeTolerance &&
        std::abs(got.top - want.top) <= kEdgeTolerance && std::abs(got.bottom - want.bottom) <= kEdgeTolerance;
    if (close) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure() << "x " << got.left << ".." << got.right << ", y " << got.top << ".."
                                       << got.bottom << "; want x " << want.left << ".." << want.right << ", y "
                                       << want.top << ".." << want.bottom;
}

class LayoutTest : public testing::TestWithParam<Size> {};

TEST_P(LayoutTest, SceneSquareKeepsItsShapeAtTheLowerLeft)
{
    const Size size = GetParam();
    TintpairApp app;
    if (!(size == harness::kStartSize)) {
        ASSERT_TRUE(app.resizeTo(size)) << "no frame at " << size;
    }
    const Image image = app.settledFrame();
    ASSERT_EQ(image.size(), size);

    // At start each triangle shows its colour at half strength where it is
    // alone, so each triangle is its own colour plus the overlap's.
    const harness::ExpectedFrame colours = harness::expectedFrame(harness::SceneState{});
    const auto is = [](Rgb want) { return [want](Rgb p) { return harness::near(p, want); }; };
    const auto isLeft = [&](Rgb p) { return is(colours.leftOnly)(p) || is(colours.overlap)(p); };
    const auto isRight = [&](Rgb p) { return is(colours.rightOnly)(p) || is(colours.overlap)(p); };

    EXPECT_TRUE(closeTo(boundingBox(image, isLeft), harness::pixelsIn(harness::kLeftTriangleBox, size)))
        << "left triangle";
    EXPECT_TRUE(closeTo(boundingBox(image, isRight), harness::pixelsIn(harness::kRightTriangleBox, size)))
        << "right triangle";
    EXPECT_TRUE(closeTo(boundingBox(image, is(colours.overlap)), harness::pixelsIn(harness::kOverlapBox, size)))
        << "overlap";
    // The labels keep their places in the square too.
    EXPECT_TRUE(harness::labelsMatch(image, harness::SceneState{}));

    // Nothing outside the scene square.
    const int side = harness::sceneSide(size);
    const PixelRect rightStrip{side, 0, size.width, size.height};
    const PixelRect topStrip{0, 0, size.width, size.height - side};
    const auto notBlack = [](Rgb p) { return !harness::isBlack(p); };
    EXPECT_EQ(image.count(rightStrip, notBlack), 0) << "drawn right of the scene square";
    EXPECT_EQ(image.count(topStrip, notBlack), 0) << "drawn above the scene square";
}

INSTANTIATE_TEST_SUITE_P(Sizes, LayoutTest, testing::ValuesIn(harness::layoutSizes()),
                         [](const testing::TestParamInfo<Size>& info) {
                             return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

// Wide, then tall: the mapping follows every resize, not only the first.
TEST(LayoutResize, FollowsEveryResize)
{
    TintpairApp app;
    ASSERT_TRUE(app.resizeTo({600, 300}));
    ASSERT_TRUE(app.resizeTo({300, 600}));
    const Image image = app.settledFrame();
    EXPECT_TRUE(harness::probesMatch(image, harness::expectedFrame(harness::SceneState{})));
    EXPECT_EQ(image.count({0, 0, 300, 300}, [](Rgb p) { return !harness::isBlack(p); }), 0) << "drawn above the square";
}

}  // namespace
