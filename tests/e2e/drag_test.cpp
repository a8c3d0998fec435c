// Mouse drags: which triangle a press picks, the alpha the pointer's height
// sets, and the readouts that follow it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "harness/blend_model.h"
#include "harness/colour.h"
#include "harness/image.h"
#include "harness/probe_assertions.h"
#include "harness/scene.h"
#include "harness/tintpair_app.h"
#include "harness/x_session.h"

namespace {

using harness::Image;
using harness::PixelPoint;
using harness::SceneState;
using harness::Size;
using harness::TintpairApp;

enum class Side { Left, Right };

struct DragCase {
    const char* name;
    Size window;
    int pressX;
    PixelPoint to;
    Side adjusts;
    double alpha;
};

// Failure messages name the case.
void PrintTo(const DragCase& c, std::ostream* out)
{
    *out << c.name;
}

class DragTest : public testing::TestWithParam<DragCase> {};

TEST_P(DragTest, PressSidePicksTheTriangleAndHeightSetsItsAlpha)
{
    const DragCase& c = GetParam();
    TintpairApp app;
    if (!(c.window == harness::kStartSize)) {
        ASSERT_TRUE(app.resizeTo(c.window));
    }
    app.drag({c.pressX, c.window.height / 2}, c.to);

    SceneState want;
    (c.adjusts == Side::Left ? want.leftAlpha : want.rightAlpha) = c.alpha;
    EXPECT_TRUE(harness::probesMatch(app.settledFrame(), harness::expectedFrame(want)));
}

std::vector<DragCase> dragCases()
{
    return {
        // Half of 300 is 150: columns below it are the left half.
        {"press_149_left", {300, 300}, 149, {149, 60}, Side::Left, 0.8},
        {"press_150_right", {300, 300}, 150, {150, 60}, Side::Right, 0.8},
        // Only the press decides the side, wherever the pointer goes then.
        {"left_press_moves_right", {300, 300}, 100, {250, 210}, Side::Left, 0.3},
        {"right_press_moves_left", {300, 300}, 200, {50, 60}, Side::Right, 0.8},
        {"top_row_is_1", {300, 300}, 100, {100, 0}, Side::Left, 1.0},
        {"above_clamps_to_1", {300, 300}, 100, {100, -40}, Side::Left, 1.0},
        {"below_clamps_to_0", {300, 300}, 100, {100, 340}, Side::Left, 0.0},
        {"right_above_clamps_to_1", {300, 300}, 250, {250, -40}, Side::Right, 1.0},
        {"right_below_clamps_to_0", {300, 300}, 250, {250, 340}, Side::Right, 0.0},
        // The halves are of the window, not of the scene square: in a wide
        // window a press over the right triangle still picks the left one.
        {"wide_over_right_triangle_left", {600, 300}, 250, {250, 60}, Side::Left, 0.8},
        {"wide_299_left", {600, 300}, 299, {299, 210}, Side::Left, 0.3},
        {"wide_300_right", {600, 300}, 300, {300, 60}, Side::Right, 0.8},
        // Height counts the whole window: 450 of 600 gives 0.25.
        {"tall_left", {300, 600}, 149, {149, 450}, Side::Left, 0.25},
        {"tall_right", {300, 600}, 150, {150, 120}, Side::Right, 0.8},
    };
}

INSTANTIATE_TEST_SUITE_P(Drags, DragTest, testing::ValuesIn(dragCases()),
                         [](const testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

TEST(DragEvents, PressAndReleaseWithoutMotionChangeNothing)
{
    TintpairApp app;
    // On rows whose alpha differs from the start, in both halves and with
    // every button.
    for (int button = 1; button <= 3; ++button) {
        app.drag({100, 30}, {100, 30}, button);
        app.drag({200, 270}, {200, 270}, button);
    }
    EXPECT_TRUE(harness::probesMatch(app.settledFrame(), harness::expectedFrame(SceneState{})));
}

TEST(DragEvents, SecondButtonPressedInTheOtherHalfTakesOver)
{
    TintpairApp app;
    harness::XWindow& window = app.window();
    window.movePointer({100, 150});
    window.pressButton(1);
    window.movePointer({200, 150});  // still the left triangle, at 0.5
    window.pressButton(3);
    window.movePointer({200, 60});
    window.releaseButton(3);
    window.releaseButton(1);

    SceneState want;
    want.rightAlpha = 0.8;
    EXPECT_TRUE(harness::probesMatch(app.settledFrame(), harness::expectedFrame(want)));
}

TEST(DragEvents, ReleaseOfOneButtonAlsoPicksTheSide)
{
    TintpairApp app;
    harness::XWindow& window = app.window();
    window.movePointer({100, 150});
    window.pressButton(1);
    window.movePointer({200, 150});
    window.pressButton(3);           // right
    window.movePointer({100, 150});  // right stays at 0.5
    window.releaseButton(3);         // back to the left, where the pointer is
    window.movePointer({100, 60});
    window.releaseButton(1);

    SceneState want;
    want.leftAlpha = 0.8;
    EXPECT_TRUE(harness::probesMatch(app.settledFrame(), harness::expectedFrame(want)));
}

// The readouts are told apart by position only, so they are compared as
// masks of their white pixels: the same mask, the same text.
class ReadoutTest : public testing::Test {
  protected:
    struct Texts {
        std::string left;
        std::string right;
    };

    // Both readouts once everything sent so far has been handled.
    Texts readouts()
    {
        // The right box is the left one moved by the distance between the two.
        constexpr double kShift = 0.6 - 0.15;
        const harness::SceneRect left = harness::kLeftReadoutBox;
        const harness::SceneRect right = {left.left + kShift, left.bottom, left.right + kShift, left.top};
        const Image image = app_.settledFrame();
        return {mask(image, left), mask(image, right)};
    }

    TintpairApp app_;

  private:
    static std::string mask(const Image& image, const harness::SceneRect& box)
    {
        const harness::PixelRect r = harness::pixelsIn(box, image.size());
        std::string mask;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                mask += harness::isWhite(image.at(x, y)) ? '#' : '.';
            }
            mask += '\n';
        }
        return mask;
    }
};

TEST_F(ReadoutTest, EachFollowsItsOwnAlpha)
{
    const Texts start = readouts();
    EXPECT_EQ(start.right, start.left) << "both show A = 0.50";

    app_.dragToRow(75, 60);
    const Texts leftMoved = readouts();
    EXPECT_NE(leftMoved.left, start.left) << "the left readout still shows 0.50";
    EXPECT_EQ(leftMoved.right, start.right) << "the right readout changed with the left alpha";

    app_.dragToRow(225, 60);
    EXPECT_EQ(readouts().right, leftMoved.left) << "both show A = 0.80";

    app_.dragToRow(75, 150);
    EXPECT_EQ(readouts().left, start.left) << "back at 0.50";
}

// Beyond the window the stored value is clamped, not only its colour.
TEST_F(ReadoutTest, ShowTheClampedValue)
{
    app_.dragToRow(75, 0);
    const std::string one = readouts().left;
    app_.dragToRow(75, -40);
    EXPECT_EQ(readouts().left, one) << "above the window: not A = 1.00";

    app_.dragToRow(75, 300);
    const std::string zero = readouts().left;
    EXPECT_NE(zero, one);
    app_.dragToRow(75, 340);
    EXPECT_EQ(readouts().left, zero) << "below the window: not A = 0.00";
}

}  // namespace
