// The program on weston's desktop, through Xwayland, as a user meets it:
// placed by weston, its picture read from weston's own output, keys and a
// drag sent to weston as a user's input, and both ways a user ends it,
// Escape and weston's close button.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "harness/blend_model.h"
#include "harness/cases.h"
#include "harness/child_process.h"
#include "harness/frame_judge.h"
#include "harness/probe_assertions.h"
#include "harness/program_text.h"
#include "harness/scene.h"
#include "harness/tintpair_app.h"
#include "harness/wait.h"
#include "harness/wayland_desktop.h"
#include "harness/x_session.h"

namespace {

using harness::Image;
using harness::PixelPoint;
using harness::SceneState;

// weston 10's desktop shell: its panel along the top of the output, and
// the close button of the frame it draws round an X window, centred this
// far left of the drawing area's right edge and above its top.
constexpr int kPanelHeight = 32;
constexpr PixelPoint kCloseButtonFromTopRight{-14, -14};

// A point of the drawing area where a click changes nothing: the top left
// corner, over the black margin of the readouts.
constexpr PixelPoint kQuietPoint{4, 4};

SceneState sceneOf(char pairKey, bool leftFirst, double leftAlpha)
{
    SceneState state;
    state.pairKey = pairKey;
    state.leftFirst = leftFirst;
    state.leftAlpha = leftAlpha;
    return state;
}

class WestonTest : public testing::Test {
  protected:
    void SetUp() override
    {
        desktop_ = std::make_unique<harness::WaylandDesktop>(harness::Compositor::WestonNested);
        output_ = std::make_unique<harness::XDisplay>(desktop_->outputDisplay());
        xwayland_ = std::make_unique<harness::XDisplay>();
        // weston's nested output moves its pointer by how far the X server's
        // moved; at the screen's far corners both stop at the same place.
        const harness::Size screen = output_->screenSize();
        output_->movePointerTo(screen.width - 1, screen.height - 1);
        output_->movePointerTo(0, 0);

        program_ = std::make_unique<harness::ChildProcess>(harness::tintpairPath(), std::vector<std::string>{});
        const std::optional<unsigned long> id = xwayland_->waitForWindow(harness::kTintpairTitle);
        ASSERT_TRUE(id) << "no window on Xwayland; stderr: " << program_->errorOutput();
        window_ = std::make_unique<harness::XWindow>(*xwayland_, *id);
        ASSERT_TRUE(window_->waitUntilViewable());
        // Xwayland's root is weston's space, whose output is the X screen.
        ASSERT_TRUE(harness::pollUntil(harness::kDefaultTimeout,
                                       [&] {
                                           at_ = window_->position();
                                           const std::optional<Image> image = shown();
                                           return image && harness::looksDrawn(*image);
                                       }))
            << "weston never showed the window's picture; it is at (" << at_.x << ", " << at_.y << ")";
    }

    // The window's drawing area as weston's output shows it.
    [[nodiscard]] std::optional<Image> shown() const
    {
        try {
            const Image screen = harness::XWindow(*output_, output_->rootWindow()).grab();
            return harness::part(screen,
                                 {at_.x, at_.y, at_.x + harness::kStartSize.width, at_.y + harness::kStartSize.height});
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    }

    // Waits until weston shows the model's picture for state.
    [[nodiscard]] testing::AssertionResult showsModel(const SceneState& state) const
    {
        const harness::ExpectedFrame want = harness::expectedFrame(state);
        std::optional<Image> last;
        if (harness::pollUntil(harness::kDefaultTimeout, [&] {
                last = shown();
                return last && harness::followsModel(*last, want);
            })) {
            return testing::AssertionSuccess();
        }
        if (!last) {
            return testing::AssertionFailure() << "weston's output could not be read";
        }
        return testing::AssertionFailure() << harness::describeFrame(*last, want);
    }

    void clickAt(PixelPoint p)
    {
        output_->movePointerTo(p.x, p.y);
        output_->pressButton(1);
        output_->releaseButton(1);
    }

    // A click on the window, as a user gives it the keyboard; weston's X
    // window manager then hands Xwayland's focus to it.
    void focusByClick()
    {
        clickAt(onOutput(kQuietPoint));
        parkPointer();
        ASSERT_TRUE(harness::pollUntil(harness::kDefaultTimeout, [&] { return window_->focused(); }))
            << "weston never gave the window the keyboard";
    }

    // weston draws its pointer over the window: it is put in the output's
    // far corner, off the drawing area, before the picture is read.
    void parkPointer()
    {
        const harness::Size screen = output_->screenSize();
        output_->movePointerTo(screen.width - 1, screen.height - 1);
    }

    // A point of the drawing area on weston's output.
    [[nodiscard]] PixelPoint onOutput(PixelPoint p) const
    {
        return {at_.x + p.x, at_.y + p.y};
    }

    [[nodiscard]] testing::AssertionResult endsWithStatusZero()
    {
        const std::optional<harness::ExitStatus> status = program_->waitForExit();
        if (!status) {
            return testing::AssertionFailure() << "the program is still running";
        }
        if (!status->exited || status->code != 0) {
            return testing::AssertionFailure()
                   << "the program ended " << *status << "; stderr: " << program_->errorOutput();
        }
        return testing::AssertionSuccess();
    }

    std::unique_ptr<harness::WaylandDesktop> desktop_;
    std::unique_ptr<harness::XDisplay> output_;
    std::unique_ptr<harness::XDisplay> xwayland_;
    std::unique_ptr<harness::ChildProcess> program_;
    std::unique_ptr<harness::XWindow> window_;
    PixelPoint at_;
};

}  // namespace

// Created with no position, the window is placed by weston, clear of its
// panel and on its output, and shows the model's first picture there.
TEST_F(WestonTest, PlacedByWestonWithTheModelsFirstPicture)
{
    const harness::Size screen = output_->screenSize();
    EXPECT_GE(at_.y + kCloseButtonFromTopRight.y, kPanelHeight)
        << "the frame is under weston's panel: the window is at (" << at_.x << ", " << at_.y << ")";
    EXPECT_GE(at_.x, 0);
    EXPECT_LE(at_.x + harness::kStartSize.width, screen.width);
    EXPECT_LE(at_.y + harness::kStartSize.height, screen.height);
    EXPECT_EQ(window_->size(), harness::kStartSize);
    EXPECT_TRUE(showsModel(SceneState{}));
    const std::optional<Image> image = shown();
    ASSERT_TRUE(image);
    EXPECT_TRUE(harness::probesMatch(*image, harness::expectedFrame(SceneState{})));
}

// Keys and a drag as weston's seat delivers them: the echoes on the
// console, the help, and the picture after each.
TEST_F(WestonTest, KeysEchoesAndADragReachTheProgramThroughWeston)
{
    focusByClick();
    output_->tapKey(XK_2);
    EXPECT_TRUE(program_->waitForOutput([](const std::string& out) {
        return out.find(harness::echoOf('2')) != std::string::npos;
    })) << "stdout: "
        << program_->output();
    EXPECT_TRUE(showsModel(sceneOf('2', true, 0.5)));

    output_->tapKey(XK_t);
    EXPECT_TRUE(showsModel(sceneOf('2', false, 0.5)));

    output_->tapKey(XK_h);
    EXPECT_TRUE(program_->waitForOutput([](const std::string& out) { return harness::countHelpTexts(out) == 2; }))
        << "stdout: " << program_->output();

    // As a hand drags: down on the middle row, then up in steps to the row,
    // held there until the picture has followed.
    const int row = 60;
    const int rowStep = 30;
    const SceneState dragged = sceneOf('2', false, harness::alphaAtRow(row, harness::kStartSize.height));
    const PixelPoint press = onOutput({harness::kLeftColumn, harness::kStartSize.height / 2});
    output_->movePointerTo(press.x, press.y);
    output_->pressButton(1);
    for (int y = harness::kStartSize.height / 2 - rowStep; y >= row; y -= rowStep) {
        const PixelPoint to = onOutput({harness::kLeftColumn, y});
        output_->movePointerTo(to.x, to.y);
    }
    EXPECT_TRUE(showsModel(dragged));
    output_->releaseButton(1);
    parkPointer();
    EXPECT_TRUE(showsModel(dragged));
}

TEST_F(WestonTest, EscapeEndsTheProgramWithStatusZero)
{
    focusByClick();
    output_->tapKey(XK_Escape);
    EXPECT_TRUE(endsWithStatusZero());
}

// weston's own close button on the frame it draws sends the close request
// a window manager sends.
TEST_F(WestonTest, WestonsCloseButtonEndsTheProgramWithStatusZero)
{
    const PixelPoint topRight = onOutput({harness::kStartSize.width, 0});
    clickAt({topRight.x + kCloseButtonFromTopRight.x, topRight.y + kCloseButtonFromTopRight.y});
    EXPECT_TRUE(endsWithStatusZero());
    EXPECT_TRUE(window_->waitUntilGone());
}
