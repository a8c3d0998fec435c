// The first pictures under window managers that resize the window as they
// map it: from the moment the window is viewable, every distinct picture it
// shows must be black or the blending model's picture at the window's size
// then, at every start, and once drawn the window must stay idle.

#include <gtest/gtest.h>

#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "harness/blend_model.h"
#include "harness/child_process.h"
#include "harness/frame_watch.h"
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

// A fault that shows in one start of a few shows here.
constexpr int kStarts = 20;
// How long the window is watched for frames nobody asked for.
constexpr Duration kIdleWatch{250};
// The program never draws magenta: its green is never below its red or blue.
constexpr harness::Rgb kStale{255, 0, 255};
// The desktop beneath the window, a colour the program never draws either.
constexpr harness::Rgb kWallpaper{96, 0, 128};

class FirstFrameTest : public testing::TestWithParam<WindowManager> {};

// What was wrong in the pictures the window showed from the moment it was
// viewable until it settled; empty when all were right. *frames receives the
// pictures seen, one word each.
std::string faultInFirstPictures(harness::XDisplay& display, unsigned long id, std::string* frames)
{
    const harness::ExpectedFrame want = harness::expectedFrame(harness::SceneState{});
    const auto describe = [&](const Image& image) { return harness::describeFrame(image, want); };
    const auto ok = [&](const Image& image) { return harness::blackOrModel(image, want); };
    // Settled once the picture is right at a size the window manager gave;
    // a window left at its start size tells nothing.
    const auto settled = [&](const Image& image) {
        return !(image.size() == harness::kStartSize) && harness::followsModel(image, want);
    };
    const harness::WatchResult watched = harness::watchFrames(display, id, describe, ok, settled);
    for (const std::string& line : watched.frames) {
        *frames += (frames->empty() ? "" : ", ") + line.substr(0, line.find_first_of(" ,"));
    }
    std::string fault;
    for (const std::string& line : watched.wrong) {
        fault += "\n  a wrong picture: " + line;
    }
    if (!watched.settled) {
        fault += "\n  never the model's picture at a size the window manager gave; pictures seen: " +
                 std::to_string(watched.frames.size()) +
                 (watched.frames.empty() ? "" : ", the last " + watched.frames.back()) +
                 "; grabs refused: " + std::to_string(watched.unreadable);
    }
    return fault;
}

// What went wrong in one start; empty when it was right. *frames receives
// the pictures seen, one word each.
std::string checkOneStart(harness::XDisplay& display, std::string* frames)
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
    const std::string fault = faultInFirstPictures(display, *id, frames);
    if (!fault.empty()) {
        return fault;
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

TEST_P(FirstFrameTest, EveryPictureFromTheFirstIsBlackOrTheModelsAtTheWindowsSize)
{
    const harness::PrivateDesktop desktop(GetParam());
    harness::XDisplay display;
    harness::paintRoot(display, kWallpaper);
    int right = 0;
    for (int start = 1; start <= kStarts; ++start) {
        std::string frames;
        const std::string fault = checkOneStart(display, &frames);
        if (fault.empty()) {
            ++right;
        } else {
            ADD_FAILURE() << "start " << start << " under " << harness::windowManagerName(GetParam()) << ": " << fault;
        }
        std::cout << "start " << start << ": " << frames << "\n";
    }
    EXPECT_EQ(right, kStarts) << "right in " << right << " of " << kStarts << " starts";
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, FirstFrameTest,
                         testing::Values(WindowManager::AwesomeTiling, WindowManager::OpenboxMaximizing,
                                         WindowManager::I3Tiling),
                         [](const testing::TestParamInfo<WindowManager>& info) {
                             switch (info.param) {
                             case WindowManager::AwesomeTiling:
                                 return std::string("awesome_tiling");
                             case WindowManager::OpenboxMaximizing:
                                 return std::string("openbox_maximizing");
                             default:
                                 return std::string("i3_tiling");
                             }
                         });
