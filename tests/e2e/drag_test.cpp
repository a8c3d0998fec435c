// Mouse drags: which triangle a press picks, the alpha the pointer's height
// sets, and the readouts that follow it.

#include <gtest/gtest.h>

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
#include "harness/x_session.h"

namespace {

using harness::DragCase;
using harness::Image;
using harness::SceneState;
using harness::TintpairApp;

class DragTest : public testing::TestWithParam<DragCase> {};

TEST_P(DragTest, PressSidePicksTheTriangleAndHeightSetsItsAlpha)
{
    const DragCase& c = GetParam();
    TintpairApp app;
    if (!(c.window == harness::kStartSize)) {
        ASSERT_TRUE(app.resizeTo(c.window));
    }
    app.drag({c.pressX, c.window.height / 2}, c.to);
    EXPECT_TRUE(harness::probesMatch(app.settledFrame(), harness::expectedFrame(c.state())));
}

INSTANTIATE_TEST_SUITE_P(Drags, DragTest, testing::ValuesIn(harness::dragCases()),
                         [](const testing::TestParamInfo<DragCase>& info) { return info.param.name; });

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

// A wheel turn is a button to the toolkit (X buttons 4 and 5 up and down,
// 6 and 7 sideways), and the program has no wheel handler of its own: a
// turn in the other half takes the drag over, as a second button does.
class WheelTurnTest : public testing::TestWithParam<int> {};

TEST_P(WheelTurnTest, InTheOtherHalfTakesTheDragOver)
{
    if (harness::underWine() && GetParam() >= 6) {
        GTEST_SKIP() << "under Wine the Windows toolkit gives a sideways turn to no mouse handler";
    }
    TintpairApp app;
    harness::XWindow& window = app.window();
    window.movePointer({100, 150});
    window.pressButton(1);
    window.movePointer({200, 150});  // still the left triangle, at 0.5
    window.pressButton(GetParam());
    window.releaseButton(GetParam());
    window.movePointer({200, 60});
    window.releaseButton(1);

    SceneState want;
    want.rightAlpha = 0.8;
    EXPECT_TRUE(harness::probesMatch(app.settledFrame(), harness::expectedFrame(want)));
}

std::string turnName(const testing::TestParamInfo<int>& info)
{
    switch (info.param) {
    case 4:
        return "Up";
    case 5:
        return "Down";
    case 6:
        return "Left";
    default:
        return "Right";
    }
}

INSTANTIATE_TEST_SUITE_P(Turns, WheelTurnTest, testing::Values(4, 5, 6, 7), turnName);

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
        const Image image = app_.settledFrame();
        return {mask(image, harness::kLeftReadoutBox), mask(image, harness::kRightReadoutBox)};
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

    app_.dragToRow(harness::kLeftColumn, 60);
    const Texts leftMoved = readouts();
    EXPECT_NE(leftMoved.left, start.left) << "the left readout still shows 0.50";
    EXPECT_EQ(leftMoved.right, start.right) << "the right readout changed with the left alpha";

    app_.dragToRow(harness::kRightColumn, 60);
    EXPECT_EQ(readouts().right, leftMoved.left) << "both show A = 0.80";

    app_.dragToRow(harness::kLeftColumn, 150);
    EXPECT_EQ(readouts().left, start.left) << "back at 0.50";
}

// Beyond the window the stored value is clamped, not only its colour.
TEST_F(ReadoutTest, ShowTheClampedValue)
{
    app_.dragToRow(harness::kLeftColumn, 0);
    const std::string one = readouts().left;
    app_.dragToRow(harness::kLeftColumn, -40);
    EXPECT_EQ(readouts().left, one) << "above the window: not A = 1.00";

    app_.dragToRow(harness::kLeftColumn, 300);
    const std::string zero = readouts().left;
    EXPECT_NE(zero, one);
    app_.dragToRow(harness::kLeftColumn, 340);
    EXPECT_EQ(readouts().left, zero) << "below the window: not A = 0.00";
}

class ReadoutTextTest : public ReadoutTest, public testing::WithParamInterface<harness::ReadoutCase> {};

// The two readouts look alike exactly when the model's texts are alike: an
// alpha cut to two decimals instead of rounded shows here.
TEST_P(ReadoutTextTest, ShowsTheAlphaRoundedToTwoDecimals)
{
    const harness::ReadoutCase& c = GetParam();
    app_.dragToRow(harness::kLeftColumn, c.leftRow);
    app_.dragToRow(harness::kRightColumn, c.rightRow);
    const Texts shown = readouts();
    const bool same = c.leftText() == c.rightText();
    EXPECT_EQ(shown.left == shown.right, same)
        << "Expected the left readout \"" << c.leftText() << "\" (row " << c.leftRow << ") to look "
        << (same ? "the same as" : "different from") << " the right one \"" << c.rightText() << "\" (row " << c.rightRow
        << "); Observed " << (same ? "different" : "the same") << " strokes";
}

INSTANTIATE_TEST_SUITE_P(Rows, ReadoutTextTest, testing::ValuesIn(harness::readoutCases()),
                         [](const testing::TestParamInfo<harness::ReadoutCase>& info) { return info.param.name; });

}  // namespace
