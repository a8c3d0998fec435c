// The first picture under window managers that resize the window as they map
// it: with no input given, the settled picture must follow the blending
// model at the size the window manager gave, at every start, and the window
// must then stay idle.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "harness/blend_model.h"
#include "harness/child_process.h"
#include "harness/image.h"
#include "harness/private_desktop.h"
#include "harness/probes.h"
#include "harness/program_text.h"
#include "harness/tintpair_app.h"
#include "harness/x_session.h"

namespace {

using harness::Duration;
using harness::Image;
using harness::WindowManager;

// Every start must be right; a fault that shows in most starts shows here.
constexpr int kStarts = 10;
// How long the window is watched for frames nobody asked for.
constexpr Duration kIdleWatch{250};
// The program never draws magenta: its green is never below its red or blue.
constexpr harness::Rgb kStale{255, 0, 255};

class FirstFrameTest : public testing::TestWithParam<WindowManager> {};

// What went wrong in one start; empty when it was right.
std::string checkOneStart(harness::XDisplay& display)
{
    harness::ChildProcess program(harness::tintpairPath(), {});
    const std::optional<unsigned long> id = display.waitForWindow(harness::kTintpairTitle);
    if (!id) {
        return "no window appeared; stderr: " + program.errorOutput();
    }
    harness::XWindow window(display, *id);
    if (!window.waitUntilViewable()) {
        return "the window was never mapped";
    }
    // Proof that the window manager did resize it, or the start tells nothing.
    if (!harness::pollUntil(harness::kDefaultTimeout, [&] { return !(window.size() == harness::kStartSize); })) {
        return "the window manager left the window at its start size";
    }
    const harness::ExpectedFrame want = harness::expectedFrame(harness::SceneState{});
    Image last;
    const bool drawn = window.waitForImage(
        [&](const Image& image) { return image.size() == window.size() && harness::probeFrameSilent(image, want); },
        harness::kDefaultTimeout, &last);
    if (!drawn) {
        return "the picture never followed the model: " + harness::probeFrame(last, want).text;
    }
    // No redraw loop: once drawn, nothing more comes unasked.
    std::this_thread::sleep_for(kIdleWatch);
    window.fill(kStale);
    std::this_thread::sleep_for(kIdleWatch);
    const Image idle = window.grab();
    const int redrawn = idle.count({0, 0, idle.width(), idle.height()}, [](harness::Rgb p) { return !(p == kStale); });
    if (redrawn != 0) {
        return "the idle window drew again (" + std::to_string(redrawn) + " pixels)";
    }
    program.kill();
    if (!window.waitUntilGone()) {
        return "the window outlived its program";
    }
    return "";
}

}  // namespace

TEST_P(FirstFrameTest, SettledFirstPictureFollowsTheModelAtTheGivenSize)
{
    const harness::PrivateDesktop desktop(GetParam());
    harness::XDisplay display;
    int right = 0;
    for (int start = 1; start <= kStarts; ++start) {
        const std::string fault = checkOneStart(display);
        if (fault.empty()) {
            ++right;
        } else {
            ADD_FAILURE() << "start " << start << " under " << harness::windowManagerName(GetParam()) << ": " << fault;
        }
    }
    EXPECT_EQ(right, kStarts) << "right in " << right << " of " << kStarts << " starts";
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, FirstFrameTest,
                         testing::Values(WindowManager::OpenboxMaximizing, WindowManager::I3Tiling),
                         [](const testing::TestParamInfo<WindowManager>& info) {
                             return info.param == WindowManager::OpenboxMaximizing ? std::string("openbox_maximizing")
                                                                                   : std::string("i3_tiling");
                         });
