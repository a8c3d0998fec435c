// The window's start size at the desktop's scale, as the real program reads
// it from the X server it opens and from its environment: with no window
// manager, which leaves the window at the size it was created at.

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "harness/child_process.h"
#include "harness/image.h"
#include "harness/private_desktop.h"
#include "harness/program_text.h"
#include "harness/tintpair_app.h"
#include "harness/x_session.h"
#include "x_resources.h"

namespace {

using harness::Size;

struct ScaleCase {
    const char* name;
    std::string resources;  // as xrdb loads them
    const char* gdkScale;   // null: unset
    Size size;
};

// GDK_SCALE for the program alone, put back as it was afterwards.
class ScopedGdkScale {
  public:
    explicit ScopedGdkScale(const char* value)
    {
        if (const char* old = std::getenv("GDK_SCALE")) {
            old_ = old;
        }
        set(value);
    }
    ~ScopedGdkScale()
    {
        set(old_ ? old_->c_str() : nullptr);
    }
    ScopedGdkScale(const ScopedGdkScale&) = delete;
    ScopedGdkScale& operator=(const ScopedGdkScale&) = delete;
    ScopedGdkScale(ScopedGdkScale&&) = delete;
    ScopedGdkScale& operator=(ScopedGdkScale&&) = delete;

  private:
    static void set(const char* value)
    {
        if (value != nullptr) {
            ::setenv("GDK_SCALE", value, 1);
        } else {
            ::unsetenv("GDK_SCALE");
        }
    }
    std::optional<std::string> old_;
};

// The size of the window the program opens with these arguments.
std::optional<Size> startSize(harness::XDisplay& display, const std::vector<std::string>& args, std::string* error)
{
    harness::ChildProcess program(harness::tintpairPath(), args);
    const std::optional<unsigned long> id = display.waitForWindow(harness::kTintpairTitle);
    if (!id) {
        *error = "no window appeared; stderr: " + program.errorOutput();
        return std::nullopt;
    }
    harness::XWindow window(display, *id);
    if (!window.waitUntilViewable()) {
        *error = "the window was never mapped";
        return std::nullopt;
    }
    const Size size = window.size();
    program.kill();
    if (!window.waitUntilGone()) {
        *error = "the window outlived its program";
    }
    return size;
}

}  // namespace

TEST(DesktopScaleTest, StartSizeFollowsXftDpiAndGdkScale)
{
    const harness::PrivateDesktop desktop(harness::WindowManager::Bare);
    harness::XDisplay display;
    const std::vector<ScaleCase> cases = {
        {"nothing set", "", nullptr, {300, 300}},
        {"Xft.dpi 96", "Xft.dpi:\t96\n", nullptr, {300, 300}},
        {"Xft.dpi 144, among other resources", "XTerm*faceName:\tMonospace\nXft.dpi:\t144\n", nullptr, {450, 450}},
        {"Xft.dpi 192", "Xft.dpi:\t192\n", nullptr, {600, 600}},
        // 343.75 pixels: the nearest, not cut to 343.
        {"Xft.dpi 110, rounded", "Xft.dpi:\t110\n", nullptr, {344, 344}},
        {"GDK_SCALE 2, no resources", "", "2", {600, 600}},
        {"GDK_SCALE 1 over Xft.dpi 192", "Xft.dpi:\t192\n", "1", {300, 300}},
    };
    for (const ScaleCase& c : cases) {
        harness::setServerResources(display, c.resources);
        const ScopedGdkScale scale(c.gdkScale);
        std::string error;
        const std::optional<Size> size = startSize(display, {}, &error);
        ASSERT_TRUE(size) << c.name << ": " << error;
        EXPECT_EQ(*size, c.size) << c.name;
        EXPECT_EQ(error, "") << c.name;
    }
}

// The scale comes from the server the toolkit opens: the one -display names,
// not $DISPLAY's.
TEST(DesktopScaleTest, StartSizeFollowsTheServerThatDisplayNames)
{
    const harness::PrivateDesktop unscaled(harness::WindowManager::Bare);
    harness::XDisplay unscaledDisplay;
    harness::setServerResources(unscaledDisplay, "");
    const harness::PrivateDesktop scaled(harness::WindowManager::Bare);
    harness::XDisplay scaledDisplay;
    harness::setServerResources(scaledDisplay, "Xft.dpi:\t192\n");
    const ScopedGdkScale noScale(nullptr);
    // $DISPLAY back on the unscaled server; the program is sent to the other.
    ::setenv("DISPLAY", unscaled.display().c_str(), 1);
    std::string error;
    const std::optional<Size> size = startSize(scaledDisplay, {"-display", scaled.display()}, &error);
    ::setenv("DISPLAY", scaled.display().c_str(), 1);
    ASSERT_TRUE(size) << error;
    EXPECT_EQ(*size, (Size{600, 600}));
}
