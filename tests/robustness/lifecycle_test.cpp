// How a run starts and ends outside the program's own keys: the window
// manager's close request, no display to open, and the toolkit's options on
// the command line.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "harness/blend_model.h"
#include "harness/child_process.h"
#include "harness/image.h"
#include "harness/probe_assertions.h"
#include "harness/probes.h"
#include "harness/program_text.h"
#include "harness/tintpair_app.h"
#include "harness/wait.h"
#include "harness/x_session.h"
#include "robustness_support.h"

namespace {

using harness::ChildProcess;
using harness::ExitStatus;
using harness::TintpairApp;

// Every wait ends as soon as its condition holds; this only bounds a hang.
constexpr harness::Duration kExitTimeout{20000};

// Closing the window ends the run the way the toolkit does: at once, status
// 0, with every line printed before it already in the pipe.
TEST(CloseRequestTest, EndsWithStatusZeroAndEveryLinePrinted)
{
    TintpairApp app;
    const std::string printed = harness::kHelp + harness::echoOf('2') + harness::kHelp + harness::echoOf('4');
    // Queued before the close request, so the program handles them first;
    // on X11 the test waits for none of their output before closing.
    app.window().tapKey(XK_2);
    app.window().tapKey(XK_h);
    app.window().tapKey(XK_4);
    if (harness::underWine()) {
        // Wine turns the close request into a posted message, and Windows
        // hands posted messages out before queued input: keys still queued
        // would be lost. The window's own close button is input, in order.
        ASSERT_TRUE(app.process().waitForOutputEquals(printed)) << "stdout: " << app.process().output();
    }
    app.window().requestClose();

    const std::optional<ExitStatus> status = app.process().waitForExit(kExitTimeout);
    ASSERT_TRUE(status.has_value()) << "still running after the close request";
    EXPECT_TRUE(status->exited && status->code == 0) << *status;
    EXPECT_EQ(app.process().output(), printed);
    EXPECT_TRUE(robustness::noSanitizerReport(app.process().errorOutput()));
    EXPECT_TRUE(app.window().waitUntilGone());
}

// No X server has display 999 here: servers take numbers from 0 up, and the
// private test servers stay far below it.
constexpr char kNoServer[] = ":999";

enum class DisplayVariable { Unset, NoServer, Kept };

struct NoDisplayCase {
    const char* name;
    DisplayVariable display;  // $DISPLAY as the program sees it
    std::vector<std::string> args;
    const char* named;  // the display the toolkit's message names
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const NoDisplayCase& c, std::ostream* out)
{
    *out << c.name;
}

class NoDisplayTest : public testing::TestWithParam<NoDisplayCase> {};

// The toolkit reports the failure itself and ends the process: no window,
// no help text, a non-zero status, and no hang waiting for a server.
TEST_P(NoDisplayTest, EndsAtOnceWithTheToolkitsMessage)
{
    if (harness::underWine()) {
        GTEST_SKIP() << "X11 only: the Windows build opens no X display itself (Wine does), so it has no such message";
    }
    const NoDisplayCase& c = GetParam();
    std::optional<robustness::ScopedEnv> display;
    if (c.display == DisplayVariable::Unset) {
        display.emplace("DISPLAY", std::nullopt);
    } else if (c.display == DisplayVariable::NoServer) {
        display.emplace("DISPLAY", kNoServer);
    }
    ChildProcess program(harness::tintpairPath(), c.args);

    const std::optional<ExitStatus> status = program.waitForExit(kExitTimeout);
    ASSERT_TRUE(status.has_value()) << "still running with no display to open";
    EXPECT_TRUE(status->exited && status->code != 0) << *status;
    EXPECT_EQ(program.output(), "");
    const std::string message = std::string("failed to open display '") + c.named + "'";
    EXPECT_NE(program.errorOutput().find(message), std::string::npos) << "stderr: " << program.errorOutput();
    EXPECT_TRUE(robustness::noSanitizerReport(program.errorOutput()));
}

INSTANTIATE_TEST_SUITE_P(
    Displays, NoDisplayTest,
    testing::Values(NoDisplayCase{"unset", DisplayVariable::Unset, {}, ""},
                    NoDisplayCase{"no_server", DisplayVariable::NoServer, {}, kNoServer},
                    // The option wins over a $DISPLAY that would work.
                    NoDisplayCase{"no_server_option", DisplayVariable::Kept, {"-display", kNoServer}, kNoServer}),
    [](const testing::TestParamInfo<NoDisplayCase>& info) { return std::string(info.param.name); });

// Whatever way a test leaves, the program is gone and so is its window, so
// the next test cannot find a stale one.
class EndOfRun {
  public:
    EndOfRun(ChildProcess& program, harness::XWindow& window) : program_(program), window_(window) {}
    EndOfRun(const EndOfRun&) = delete;
    EndOfRun& operator=(const EndOfRun&) = delete;
    EndOfRun(EndOfRun&&) = delete;
    EndOfRun& operator=(EndOfRun&&) = delete;
    ~EndOfRun()
    {
        program_.kill();
        static_cast<void>(window_.waitUntilGone());
    }

  private:
    ChildProcess& program_;
    harness::XWindow& window_;
};

struct OptionsCase {
    const char* name;
    std::vector<std::string> args;
    std::optional<harness::PixelPoint> placedAt;  // where the window is created
    const char* x11Only;                          // why the case does not hold on Windows; null where it does
};

void PrintTo(const OptionsCase& c, std::ostream* out)
{
    *out << c.name;
}

class OptionsTest : public testing::TestWithParam<OptionsCase> {};

// The toolkit takes its options out of the command line and the program
// ignores whatever is left; either way the window opens and works.
TEST_P(OptionsTest, WindowOpensAndAnswersKeys)
{
    const OptionsCase& c = GetParam();
    if (harness::underWine() && c.x11Only != nullptr) {
        GTEST_SKIP() << "X11 only: " << c.x11Only;
    }
    harness::XDisplay display;
    ChildProcess program(harness::tintpairPath(), c.args);
    const auto id = display.waitForWindow(harness::kTintpairTitle);
    ASSERT_TRUE(id.has_value()) << "no window; stderr: " << program.errorOutput();
    harness::XWindow window(display, *id);
    const EndOfRun end{program, window};
    ASSERT_TRUE(window.waitUntilViewable());
    if (c.placedAt) {
        EXPECT_EQ(window.position().x, c.placedAt->x);
        EXPECT_EQ(window.position().y, c.placedAt->y);
    }
    // The program asks for its own size after the toolkit has read the
    // options, so a size given with -geometry gives way to it.
    EXPECT_EQ(window.size(), harness::kStartSize);

    ASSERT_TRUE(window.moveTo(TintpairApp::kOnScreenAt));
    window.focus();
    window.tapKey(XK_2);
    ASSERT_TRUE(program.waitForOutputEquals(harness::kHelp + harness::echoOf('2'))) << "stdout: " << program.output();

    harness::SceneState state;
    state.pairKey = '2';
    const harness::ExpectedFrame want = harness::expectedFrame(state);
    harness::Image last;
    EXPECT_TRUE(window.waitForImage([&](const harness::Image& image) { return harness::probeFrameSilent(image, want); },
                                    harness::kDefaultTimeout, &last))
        << harness::probesMatch(last, want).message();

    window.tapKey(XK_Escape);
    const std::optional<ExitStatus> status = program.waitForExit(kExitTimeout);
    ASSERT_TRUE(status.has_value()) << "Escape did not end the run";
    EXPECT_TRUE(status->exited && status->code == 0) << *status;
    EXPECT_TRUE(robustness::noSanitizerReport(program.errorOutput()));
}

// Why the X11 toolkit's options mean something else on Windows.
constexpr char kFramePlaced[] = "on Windows -geometry places the window's frame, not its drawing area";
constexpr char kDisplayDevice[] = "on Windows -display names a display device, not an X server";
constexpr char kSystemPlaced[] = "on Windows the system places a window created with no position";

std::vector<OptionsCase> optionsCases()
{
    const char* here = std::getenv("DISPLAY");  // NOLINT(concurrency-mt-unsafe)
    const std::string display = here != nullptr ? here : "";
    return {
        // With no position asked and no window manager to place it, the
        // window is at the screen's corner, wholly on it.
        {"no_position", {}, harness::PixelPoint{0, 0}, kSystemPlaced},
        {"geometry", {"-geometry", "400x200+10+10"}, harness::PixelPoint{10, 10}, kFramePlaced},
        {"display", {"-display", display}, std::nullopt, kDisplayDevice},
        {"stray", {"foo", "--bar"}, std::nullopt, nullptr},
        {"all_mixed",
         {"foo", "-geometry", "+20+30", "--bar", "-display", display, "-x"},
         harness::PixelPoint{20, 30},
         kFramePlaced},
    };
}

INSTANTIATE_TEST_SUITE_P(CommandLines, OptionsTest, testing::ValuesIn(optionsCases()),
                         [](const testing::TestParamInfo<OptionsCase>& info) { return std::string(info.param.name); });

}  // namespace
