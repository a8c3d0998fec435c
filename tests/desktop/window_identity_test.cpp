// The properties that let a desktop name the window, read back from the real
// window as taskbars, docks and window managers read them: with no window
// manager and under one, which must not be needed for any of them.

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "harness/child_process.h"
#include "harness/image.h"
#include "harness/png_read.h"
#include "harness/private_desktop.h"
#include "harness/program_text.h"
#include "harness/tintpair_app.h"
#include "harness/x_properties.h"
#include "harness/x_session.h"

namespace {

using harness::PropertyValue;
using harness::WindowManager;

// The order matters: the window's icon property is compared item by item with these icons joined
// in this sequence.
constexpr std::array<int, 4> kIconSizes = {16, 32, 48, 64};
constexpr char kDesktopEntry[] = TINTPAIR_SOURCE_DIR "/data/" TINTPAIR_APP_ID ".desktop";

// _NET_WM_ICON's layout: width, height, then one 0xAARRGGBB per pixel.
std::vector<unsigned long> iconFromPng(int size)
{
    const std::string path = std::string(TINTPAIR_SOURCE_DIR) + "/data/icons/" + std::to_string(size) + "x" +
                             std::to_string(size) + "/" + TINTPAIR_APP_ID + ".png";
    const harness::PngPixels image = harness::readPng(path, PNG_FORMAT_RGBA);
    // ASSERT macros need a function returning void, so the failure is recorded and the test goes
    // on. The empty result then leaves the caller's expected list short.
    if (!image.error.empty()) {
        ADD_FAILURE() << "cannot read " << image.error;
        return {};
    }
    const std::vector<png_byte>& rgba = image.bytes;
    std::vector<unsigned long> icon{static_cast<unsigned long>(image.width), static_cast<unsigned long>(image.height)};
    for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) {
        // Reorders the PNG's R, G, B, A bytes: 0x11, 0x22, 0x33, 0xFF become 0xFF112233. Xlib
        // passes 32-bit property items as longs, so each pixel takes one unsigned long even where
        // that is 64 bits wide.
        icon.push_back((static_cast<unsigned long>(rgba[i + 3]) << 24U) | (static_cast<unsigned long>(rgba[i]) << 16U) |
                       (static_cast<unsigned long>(rgba[i + 1]) << 8U) | rgba[i + 2]);
    }
    return icon;
}

// The value of KEY= in the desktop entry's main group.
std::string desktopEntryValue(const std::string& key)
{
    std::ifstream in(kDesktopEntry);
    std::string line;
    while (std::getline(in, line)) {
        // Matching at position 0 only keeps "Name" from being found in "GenericName=". Group
        // headers are not looked at and the first match wins, which relies on the main group
        // coming first in the file. A missing key gives an empty string.
        if (line.rfind(key + "=", 0) == 0) {
            return line.substr(key.size() + 1);
        }
    }
    return "";
}

std::string hostName()
{
    std::array<char, 256> host{};
    // The last byte is kept out of the call's reach and stays zero, so the name is terminated even
    // if it was cut short.
    static_cast<void>(::gethostname(host.data(), host.size() - 1));
    return host.data();
}

// The parameter is the window manager to run under; the test body builds its own desktop from it.
class WindowIdentityTest : public testing::TestWithParam<WindowManager> {};

// The last line of the class-reading window manager's output.
std::string lastLine(const std::string& output)
{
    // Trailing newlines are skipped first, so the line found is the last one with text. For
    // "ready\nmap a\n", end is 10 and the newline before it is at 5, which leaves the five
    // characters from 6 to 10, "map a".
    const std::size_t end = output.find_last_not_of('\n');
    if (end == std::string::npos) {
        return "";
    }
    const std::size_t start = output.rfind('\n', end);
    return output.substr(start == std::string::npos ? 0 : start + 1,
                         end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// What a window manager sees at map time depends on the order of the program's requests, so a race
// may show in only some starts.
constexpr int kMapStarts = 5;

}  // namespace

TEST_P(WindowIdentityTest, PropertiesReadBackFromTheRealWindow)
{
    const harness::PrivateDesktop desktop(GetParam());
    harness::XDisplay display;
    harness::ChildProcess program(harness::tintpairPath(), {});
    const std::optional<unsigned long> id = display.waitForWindow(harness::kTintpairTitle);
    ASSERT_TRUE(id) << "no window; stderr: " << program.errorOutput();
    harness::XWindow window(display, *id);
    ASSERT_TRUE(window.waitUntilViewable());
    // Set before the window is mapped; waiting for the icon, the last of
    // them, costs nothing and leaves no race.
    ASSERT_TRUE(harness::pollUntil(harness::kDefaultTimeout, [&] {
        const std::optional<PropertyValue> icon = harness::readProperty(display, *id, "_NET_WM_ICON");
        return icon && icon->items.size() > 2 && icon->items[0] == 16;
    })) << "no icon of ours on the window";

    const auto wmClass = harness::readProperty(display, *id, "WM_CLASS");
    ASSERT_TRUE(wmClass);
    EXPECT_EQ(wmClass->type, "STRING");
    const std::string expectedClass = std::string("tintpair") + '\0' + TINTPAIR_APP_ID + '\0';
    EXPECT_EQ(wmClass->bytes, expectedClass);
    // What a dock matches the window against.
    const std::string className = wmClass->bytes.substr(wmClass->bytes.find('\0') + 1);
    EXPECT_EQ(desktopEntryValue("StartupWMClass") + '\0', className) << "in " << kDesktopEntry;

    const auto pid = harness::readProperty(display, *id, "_NET_WM_PID");
    ASSERT_TRUE(pid);
    EXPECT_EQ(pid->type, "CARDINAL");
    EXPECT_EQ(pid->items, std::vector<unsigned long>{static_cast<unsigned long>(program.pid())});

    const auto machine = harness::readProperty(display, *id, "WM_CLIENT_MACHINE");
    ASSERT_TRUE(machine);
    EXPECT_EQ(machine->type, "STRING");
    EXPECT_EQ(machine->bytes, hostName());

    const auto name = harness::readProperty(display, *id, "_NET_WM_NAME");
    ASSERT_TRUE(name);
    EXPECT_EQ(name->type, "UTF8_STRING");
    EXPECT_EQ(name->bytes, harness::kTintpairTitle);

    // The desktop entry by name, as GNOME Shell (the application id) and
    // KWin (the entry's file name less ".desktop") read it.
    for (const char* entryName : {"_GTK_APPLICATION_ID", "_KDE_NET_WM_DESKTOP_FILE"}) {
        const auto entry = harness::readProperty(display, *id, entryName);
        ASSERT_TRUE(entry) << entryName;
        EXPECT_EQ(entry->type, "UTF8_STRING") << entryName;
        EXPECT_EQ(entry->bytes, TINTPAIR_APP_ID) << entryName;
        EXPECT_TRUE(std::ifstream(std::string(TINTPAIR_SOURCE_DIR) + "/data/" + entry->bytes + ".desktop").good())
            << entryName << " names no desktop entry in data/";
    }

    // The icons, in order, each exactly the committed PNG of its size.
    const auto icon = harness::readProperty(display, *id, "_NET_WM_ICON");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->type, "CARDINAL");
    std::vector<unsigned long> expectedIcon;
    for (int size : kIconSizes) {
        const std::vector<unsigned long> one = iconFromPng(size);
        expectedIcon.insert(expectedIcon.end(), one.begin(), one.end());
    }
    ASSERT_EQ(icon->items.size(), expectedIcon.size());
    for (std::size_t i = 0; i < expectedIcon.size(); ++i) {
        ASSERT_EQ(icon->items[i], expectedIcon[i])
            << "item " << i << " of the icon: not the committed PNGs' of 16, 32, "
            << "48 and 64";
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, WindowIdentityTest,
                         testing::Values(WindowManager::Bare, WindowManager::OpenboxMaximizing),
                         [](const testing::TestParamInfo<WindowManager>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must differ from each other.
                             return info.param == WindowManager::Bare ? std::string("no_window_manager")
                                                                      : std::string("openbox");
                         });

// A window manager that reads what the window says of itself when the
// window first asks to be mapped, and never again, must find it all there,
// at every start.
TEST(WindowIdentityAtMapTest, AWindowManagerFindsTheClassAtMapRequest)
{
    const harness::PrivateDesktop desktop(WindowManager::Bare);
    harness::XDisplay display;
    harness::ChildProcess manager(TINTPAIR_CLASS_READING_WM, {});
    ASSERT_TRUE(manager.waitForOutputEquals("ready\n"))
        << "the window manager did not start: " << manager.output() << manager.errorOutput();
    const std::string expected = "map class=tintpair/" + std::string(TINTPAIR_APP_ID) + " pid=";
    for (int start = 1; start <= kMapStarts; ++start) {
        const std::size_t before = manager.output().size();
        harness::ChildProcess program(harness::tintpairPath(), {});
        ASSERT_TRUE(manager.waitForOutput([&](const std::string& out) {
            return out.size() > before && out.back() == '\n';
        })) << "start "
            << start << ": no map request seen; program's stderr: " << program.errorOutput();
        const std::string line = lastLine(manager.output());
        const std::size_t iconItems =
            iconFromPng(16).size() + iconFromPng(32).size() + iconFromPng(48).size() + iconFromPng(64).size();
        EXPECT_EQ(line, expected + std::to_string(program.pid()) + " host=" + hostName() +
                            " name=" + harness::kTintpairTitle + " icon=" + std::to_string(iconItems) +
                            " application=" + TINTPAIR_APP_ID + " entry=" + TINTPAIR_APP_ID)
            << "start " << start;
        const std::optional<unsigned long> id = display.waitForWindow(harness::kTintpairTitle);
        ASSERT_TRUE(id) << "start " << start << ": no window";
        harness::XWindow window(display, *id);
        program.kill();
        ASSERT_TRUE(window.waitUntilGone()) << "start " << start << ": the window outlived its program";
    }
}

// Rules of real window managers that look at the class only when they take
// the window: openbox's per-application settings and i3's assign.
TEST(WindowIdentityAtMapTest, OpenboxPerApplicationRuleMatchesTheClass)
{
    const harness::PrivateDesktop desktop(WindowManager::OpenboxClassRule);
    harness::XDisplay display;
    const harness::Size screen = display.screenSize();
    for (int start = 1; start <= kMapStarts; ++start) {
        harness::ChildProcess program(harness::tintpairPath(), {});
        const std::optional<unsigned long> id = display.waitForWindow(harness::kTintpairTitle);
        ASSERT_TRUE(id) << "no window; stderr: " << program.errorOutput();
        harness::XWindow window(display, *id);
        ASSERT_TRUE(window.waitUntilViewable());
        // Maximized: as wide as the screen, less openbox's frame.
        EXPECT_TRUE(
            harness::pollUntil(harness::kDefaultTimeout, [&] { return window.size().width > screen.width / 2; }))
            << "start " << start << ": the rule for the class did not maximize the window; it is " << window.size();
        program.kill();
        // A leftover window would spoil the following starts, so this ends the test; a rule that
        // did not apply only marks it failed and lets the other starts run.
        ASSERT_TRUE(window.waitUntilGone());
    }
}

TEST(WindowIdentityAtMapTest, I3AssignMatchesTheClass)
{
    const harness::PrivateDesktop desktop(WindowManager::I3Assigning);
    harness::XDisplay display;
    for (int start = 1; start <= kMapStarts; ++start) {
        harness::ChildProcess program(harness::tintpairPath(), {});
        const std::optional<unsigned long> id = display.waitForWindow(harness::kTintpairTitle);
        ASSERT_TRUE(id) << "no window; stderr: " << program.errorOutput();
        // i3 numbers its workspaces from 0 here: workspace 1, shown, is 0;
        // workspace 2 is 1.
        std::optional<PropertyValue> desktopIndex;
        // The window should land on a hidden workspace, so waiting for it to become viewable would
        // not work; the workspace number shows that i3 has taken it. The last value read is kept
        // outside the lambda for the check below.
        EXPECT_TRUE(harness::pollUntil(harness::kDefaultTimeout,
                                       [&] {
                                           desktopIndex = harness::readProperty(display, *id, "_NET_WM_DESKTOP");
                                           return desktopIndex && !desktopIndex->items.empty();
                                       }))
            << "start " << start << ": i3 never put the window on a workspace";
        // The EXPECT above carries on after a timeout, so there may be no item to read.
        if (desktopIndex && !desktopIndex->items.empty()) {
            EXPECT_EQ(desktopIndex->items[0], 1U) << "start " << start << ": not on workspace 2";
        }
        harness::XWindow window(display, *id);
        // Only telling once i3 has placed the window: before that it could be unviewable simply
        // because it was not mapped yet.
        EXPECT_FALSE(window.viewable()) << "start " << start << ": shown on the current workspace";
        program.kill();
        ASSERT_TRUE(window.waitUntilGone());
    }
}
