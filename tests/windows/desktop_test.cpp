// The Windows build where Windows' own rules show through Wine:
//   - the window-menu keys, in Wine's virtual desktop, which handles F10 and
//     Alt as Windows does (with an X window manager Wine ignores them): no
//     key may be lost to a menu mode, Escape and Alt+F4 end the program,
//     Alt+Space opens the window menu, whose Escape does not;
//   - no toolkit warning on stderr from an inherited $DISPLAY;
//   - the start size at the desktop's scale, in a prefix whose LogPixels
//     $TINTPAIR_DOTS_PER_INCH names: the window's client area and picture.
// $TINTPAIR_WINDOWS_EXE names the .exe; WINEPREFIX and the running wine
// server are the caller's.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "harness/blend_model.h"
#include "harness/child_process.h"
#include "harness/image.h"
#include "harness/probe_assertions.h"
#include "harness/program_text.h"
#include "harness/scene.h"
#include "harness/tintpair_app.h"
#include "harness/wait.h"

namespace {

using harness::ChildProcess;
using harness::Duration;
using harness::ExitStatus;
using harness::XDisplay;
using harness::XWindow;

// Wine puts a program in a virtual desktop when the prefix names one for
// its file name, so the program is started by wine itself (its exit status
// comes back, which through `wine explorer /desktop=` it would not) as a
// copy under a name of its own, and every other test keeps the X desktop.
constexpr char kDesktopProgram[] = "tintpair-desktop.exe";
constexpr char kDesktopName[] = "tintpair-keys";
constexpr char kDesktopSize[] = "800x600";

// Past every wait of the harness: Wine makes its desktop before the window.
constexpr Duration kDesktopTimeout{60000};

std::string environment(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? std::string(value) : std::string();
}

// wine, found on $PATH as the shell finds it.
std::string winePath()
{
    std::string path = environment("PATH");
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find(':', start), path.size());
        const std::filesystem::path candidate = std::filesystem::path(path.substr(start, end - start)) / "wine";
        if (end > start && std::filesystem::exists(candidate)) {
            return candidate.string();
        }
        start = end + 1;
    }
    return "/usr/bin/wine";
}

// Runs wine with args to its end, for a setting in the prefix. Its streams
// go nowhere: the first wine program of a server starts Wine's own services,
// which would hold captured pipes open long after it has ended.
testing::AssertionResult runWine(const std::vector<std::string>& args)
{
    harness::ChildStreams streams;
    streams.out = harness::StreamSetup::Discard;
    streams.err = harness::StreamSetup::Discard;
    ChildProcess wine(winePath(), args, streams);
    const std::optional<ExitStatus> status = wine.waitForExit(kDesktopTimeout);
    if (!status || !status->exited || status->code != 0) {
        return testing::AssertionFailure() << "wine " << args.front() << " " << args.at(1) << " failed";
    }
    return testing::AssertionSuccess();
}

// The program in the virtual desktop, its window drawn and given the
// keyboard.
class WindowMenuKeys : public testing::Test {
  protected:
    void SetUp() override
    {
        const std::filesystem::path exe = environment("TINTPAIR_WINDOWS_EXE");
        ASSERT_FALSE(exe.empty()) << "TINTPAIR_WINDOWS_EXE names no program";
        const std::filesystem::path copy = exe.parent_path() / kDesktopProgram;
        std::filesystem::copy_file(exe, copy, std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(
            runWine({"reg", "add", std::string("HKCU\\Software\\Wine\\AppDefaults\\") + kDesktopProgram + "\\Explorer",
                     "/v", "Desktop", "/d", kDesktopName, "/f"}));
        ASSERT_TRUE(runWine(
            {"reg", "add", "HKCU\\Software\\Wine\\Explorer\\Desktops", "/v", kDesktopName, "/d", kDesktopSize, "/f"}));

        program_.emplace(winePath(), std::vector<std::string>{copy.string()});
        const std::optional<unsigned long> id = display_.waitForWindow(harness::kTintpairTitle, kDesktopTimeout);
        ASSERT_TRUE(id.has_value()) << "no window titled \"" << harness::kTintpairTitle
                                    << "\" in the virtual desktop; stderr:\n"
                                    << program_->errorOutput();
        window_.emplace(display_, *id);
        ASSERT_TRUE(window_->waitForImage(harness::looksDrawn, kDesktopTimeout)) << "the window never drew its frame";
        ASSERT_TRUE(program_->waitForOutputEquals(printed_)) << "stdout: " << program_->output();
        window_->focus();
    }

    void TearDown() override
    {
        if (HasFailure() && program_) {
            std::cerr << "the program's stderr:\n" << program_->errorOutput() << "\n";
        }
    }

    // Sends key and waits for pairKey's echo behind everything printed so far.
    void tapAndExpectEcho(const std::function<void()>& key, char pairKey)
    {
        key();
        printed_ += harness::echoOf(pairKey);
        ASSERT_TRUE(program_->waitForOutputEquals(printed_))
            << "waited for the echo of " << pairKey << "; stdout: " << program_->output();
    }

    void expectEndedCleanly()
    {
        const std::optional<ExitStatus> status = program_->waitForExit();
        ASSERT_TRUE(status.has_value()) << "still running";
        EXPECT_TRUE(status->exited && status->code == 0) << *status;
        EXPECT_EQ(program_->output(), printed_);
    }

    XDisplay display_;
    std::optional<ChildProcess> program_;
    std::optional<XWindow> window_;
    std::string printed_ = harness::kHelp;
};

TEST_F(WindowMenuKeys, LoseNoKeyAndEscapeEndsTheProgram)
{
    ASSERT_NO_FATAL_FAILURE(tapAndExpectEcho(
        [&] {
            display_.tapKey(XK_F10);
            display_.tapKey(XK_3);
        },
        '3'));
    ASSERT_NO_FATAL_FAILURE(tapAndExpectEcho(
        [&] {
            display_.tapKey(XK_Alt_L);
            display_.tapKey(XK_4);
        },
        '4'));
    // Alt with a letter the program ignores, then a pair.
    ASSERT_NO_FATAL_FAILURE(tapAndExpectEcho(
        [&] {
            display_.withKeyHeld(XK_Alt_L, [&] { display_.tapKey(XK_x); });
            display_.tapKey(XK_2);
        },
        '2'));
    display_.tapKey(XK_Escape);
    expectEndedCleanly();
}

// Escape closes the menu and a second one leaves its keyboard mode, as in
// any Windows program: neither ends the program, whose keys then work again.
TEST_F(WindowMenuKeys, AltSpaceOpensTheWindowMenuWhoseEscapeLeavesTheProgramRunning)
{
    display_.withKeyHeld(XK_Alt_L, [&] { display_.tapKey(XK_space); });
    display_.tapKey(XK_Escape);
    display_.tapKey(XK_Escape);
    ASSERT_NO_FATAL_FAILURE(tapAndExpectEcho([&] { display_.tapKey(XK_3); }, '3'));
    display_.tapKey(XK_Escape);
    expectEndedCleanly();
}

// The menu's Move (M, in the English menus Wine shows here), then the arrow
// keys and Return: the window moves without a mouse. Move's own key loop
// starts once the menu's has ended, so Right is pressed until the window
// has moved (earlier ones reach the program, which ignores them).
TEST_F(WindowMenuKeys, AltSpaceMoveMovesTheWindowFromTheKeyboard)
{
    const harness::PixelPoint before = window_->position();
    display_.withKeyHeld(XK_Alt_L, [&] { display_.tapKey(XK_space); });
    display_.tapKey(XK_m);
    EXPECT_TRUE(harness::pollUntil(kDesktopTimeout,
                                   [&] {
                                       display_.tapKey(XK_Right);
                                       return window_->position().x > before.x;
                                   }))
        << "the window stayed at x = " << before.x;
    display_.tapKey(XK_Return);
    ASSERT_NO_FATAL_FAILURE(tapAndExpectEcho([&] { display_.tapKey(XK_4); }, '4'));
    display_.tapKey(XK_Escape);
    expectEndedCleanly();
}

TEST_F(WindowMenuKeys, AltF4ClosesTheWindow)
{
    display_.withKeyHeld(XK_Alt_L, [&] { display_.tapKey(XK_F4); });
    expectEndedCleanly();
}

// Under Wine the program inherits the X server's $DISPLAY, as it does under
// WSL or beside an X server on Windows; the toolkit would take it for a
// Windows display device and warn at every start.
TEST(InheritedDisplay, StartsAndEndsWithoutAToolkitWarning)
{
    ASSERT_FALSE(environment("DISPLAY").empty()) << "no $DISPLAY to inherit";
    harness::TintpairApp app;
    app.window().tapKey(XK_Escape);
    const std::optional<ExitStatus> status = app.process().waitForExit();
    ASSERT_TRUE(status.has_value()) << "Escape did not end the program";
    EXPECT_TRUE(status->exited && status->code == 0) << *status;
    // The toolkit's warnings start with its name; Wine's own errors, which
    // the tests let through, are not the program's.
    EXPECT_EQ(app.process().errorOutput().find("freeglut"), std::string::npos) << app.process().errorOutput();
}

// The window as it opens, in a prefix at $TINTPAIR_DOTS_PER_INCH: its client
// area scaled from the 300 pixels of 96 dpi, the picture drawn at that size.
TEST(ScaledStart, ClientAreaAndPictureFollowTheDesktopScale)
{
    const std::string dotsPerInch = environment("TINTPAIR_DOTS_PER_INCH");
    ASSERT_FALSE(dotsPerInch.empty()) << "TINTPAIR_DOTS_PER_INCH names no scale";
    const int side = static_cast<int>(harness::kStartSize.width * std::stod(dotsPerInch) / 96.0 + 0.5);

    harness::TintpairApp app;
    EXPECT_EQ(app.window().size(), (harness::Size{side, side})) << "at " << dotsPerInch << " dpi";
    const std::optional<harness::Image> frame = app.freshFrame();
    ASSERT_TRUE(frame.has_value()) << "no frame when asked for one";
    EXPECT_EQ(frame->size(), (harness::Size{side, side}));
    EXPECT_TRUE(harness::probesMatch(*frame, harness::expectedFrame(harness::SceneState{})));
}

}  // namespace
