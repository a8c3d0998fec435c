// Mouse drags: which triangle a press picks, the alpha the pointer's height
// sets, and the readouts that follow it.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "x_driver.h"

namespace {

using e2e::SceneState;
using xdriver::Image;
using xdriver::PixelPoint;
using xdriver::Size;
using xdriver::TintpairApp;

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
    if (!(c.window == e2e::kStartSize)) {
        ASSERT_TRUE(app.resizeTo(c.window));
    }
    app.drag({c.pressX, c.window.height / 2}, c.to);

    SceneState want;
    (c.adjusts == Side::Left ? want.leftAlpha : want.rightAlpha) = c.alpha;
    EXPECT_TRUE(e2e::probesMatch(e2e::settledFrame(app), e2e::expectedFrame(want)));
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
    EXPECT_TRUE(e2e::probesMatch(e2e::settledFrame(app), e2e::expectedFrame(SceneState{})));
}

TEST(DragEvents, SecondButtonPressedInTheOtherHalfTakesOver)
{
    TintpairApp app;
    xdriver::XWindow& window = app.window();
    window.movePointer({100, 150});
    window.pressButton(1);
    window.movePointer({200, 150});  // still the left triangle, at 0.5
    window.pressButton(3);
    window.movePointer({200, 60});
    window.releaseButton(3);
    window.releaseButton(1);

    SceneState want;
    want.rightAlpha = 0.8;
    EXPECT_TRUE(e2e::probesMatch(e2e::settledFrame(app), e2e::expectedFrame(want)));
}

TEST(DragEvents, ReleaseOfOneButtonAlsoPicksTheSide)
{
    TintpairApp app;
    xdriver::XWindow& window = app.window();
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
    EXPECT_TRUE(e2e::probesMatch(e2e::settledFrame(app), e2e::expectedFrame(want)));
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
        const e2e::SceneRect left = e2e::kLeftReadoutBox;
        const e2e::SceneRect right = {left.left + kShift, left.bottom, left.right + kShift, left.top};
        const Image image = e2e::settledFrame(app_);
        return {mask(image, left), mask(image, right)};
    }

    TintpairApp app_;

  private:
    static std::string mask(const Image& image, const e2e::SceneRect& box)
    {
        const xdriver::PixelRect r = e2e::pixelsIn(box, image.size());
        std::string mask;
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                mask += e2e::isWhite(image.at(x, y)) ? '#' : '.';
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

    e2e::dragToRow(app_, 75, 60);
    const Texts leftMoved = readouts();
    EXPECT_NE(leftMoved.left, start.left) << "the left readout still shows 0.50";
    EXPECT_EQ(leftMoved.right, start.right) << "the right readout changed with the left alpha";

    e2e::dragToRow(app_, 225, 60);
    EXPECT_EQ(readouts().right, leftMoved.left) << "both show A = 0.80";

    e2e::dragToRow(app_, 75, 150);
    EXPECT_EQ(readouts().left, start.left) << "back at 0.50";
}

// Beyond the window the stored value is clamped, not only its colour.
TEST_F(ReadoutTest, ShowTheClampedValue)
{
    e2e::dragToRow(app_, 75, 0);
    const std::string one = readouts().left;
    e2e::dragToRow(app_, 75, -40);
    EXPECT_EQ(readouts().left, one) << "above the window: not A = 1.00";

    e2e::dragToRow(app_, 75, 300);
    const std::string zero = readouts().left;
    EXPECT_NE(zero, one);
    e2e::dragToRow(app_, 75, 340);
    EXPECT_EQ(readouts().left, zero) << "below the window: not A = 0.00";
}

}  // namespace
