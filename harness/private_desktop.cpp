/*
 * Brings up a throwaway X server, with a window manager on it if one is asked for, and takes both
 * down again. The constructor makes a settings folder, starts Xvfb, points $DISPLAY at it, writes
 * the manager's settings and starts the manager, then polls until it has claimed the root window.
 * That order matters: the manager gets no display argument, so it learns of the server from
 * $DISPLAY. Failed steps throw through fail(), quoting a child's error output where one did not
 * start.
 */
#include "harness/private_desktop.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "harness/wait.h"

namespace harness {

namespace {

[[noreturn]] void fail(const std::string& what)
{
    throw std::runtime_error(what);
}

// openbox's rule: every window maximized as it is mapped.
constexpr char kOpenboxConfig[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    <application class="*">
      <maximized>yes</maximized>
    </application>
  </applications>
</openbox_config>
)";

// openbox's rule for the desktop entry's class alone.
constexpr char kOpenboxClassConfig[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <applications>
    <application class="org.example.tintpair" name="tintpair">
      <maximized>yes</maximized>
    </application>
  </applications>
</openbox_config>
)";

// i3 asks for a font; without one it opens a bar to say so.
constexpr char kI3Config[] = "# i3 config file (v4)\nfont pango:monospace 8\n";
// The doubled backslashes reach i3 as \. and match literal dots; ^ and $ hold the pattern to the
// whole class name.
constexpr char kI3AssignConfig[] =
    "# i3 config file (v4)\nfont pango:monospace 8\nassign [class=\"^org\\.example\\.tintpair$\"] 2\n";

// awesome with the tile layout alone, and no bar or wallpaper: the window
// takes the whole screen.
constexpr char kAwesomeConfig[] = R"(local awful = require("awful")
awful.layout.layouts = { awful.layout.suit.tile }
awful.screen.connect_for_each_screen(function(s)
  awful.tag({ "1" }, s, awful.layout.suit.tile)
end)
)";

std::string writeFile(const std::string& dir, const std::string& name, const std::string& text)
{
    std::string path = dir + "/" + name;
    std::ofstream out(path);
    out << text;
    // Output is buffered, so a full disk may show only at the flush. A failed open ends here too,
    // since the stream is then already in its failed state.
    if (!out.flush()) {
        fail("cannot write " + path);
    }
    return path;
}

}  // namespace

bool windowManagerRunning(const std::string& display)
{
    ::Display* d = XOpenDisplay(display.c_str());
    // A display that cannot be opened counts as no manager yet, so a caller can go on polling.
    if (d == nullptr) {
        return false;
    }
    Atom type = 0;
    int format = 0;
    unsigned long count = 0;
    unsigned long remaining = 0;
    unsigned char* data = nullptr;
    // False has the server make the atom if no client has used it yet, so check is a real atom
    // even on a fresh server.
    const Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    // A root without the property still gives Success, with a count of 0, so the count decides.
    const bool found = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type, &format,
                                          &count, &remaining, &data) == Success &&
                       count == 1;
    if (data != nullptr) {
        XFree(data);
    }
    XCloseDisplay(d);
    return found;
}

std::string findProgram(const std::string& name, const std::string& package)
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path != nullptr ? path : "/usr/bin:/bin");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        // An empty entry stands for the current folder: "/a::/b" gives "/a", "" and "/b", and the
        // middle one tries "./name".
        std::string candidate = (dir.empty() ? std::string(".") : dir) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    fail(name + " not found on PATH (Debian: " + package + ")");
}

std::unique_ptr<ChildProcess> startPrivateXvfb(std::string* display)
{
    // Xvfb picks a free display and writes its number once it accepts
    // connections.
    const std::string screen =
        std::to_string(kPrivateScreen.width) + "x" + std::to_string(kPrivateScreen.height) + "x24";
    // -displayfd 1 sends the display number to stdout, where output() finds it. Without -noreset
    // the server would reset each time its last client left, as windowManagerRunning's own
    // connection may be.
    auto server = std::make_unique<ChildProcess>(
        findProgram("Xvfb", "xvfb"), std::vector<std::string>{"-displayfd", "1", "-screen", "0", screen, "+extension",
                                                              "GLX", "-nolisten", "tcp", "-noreset"});
    // The newline shows that the number is whole, as "1" could be the start of "12". Output "12\n"
    // then becomes ":12".
    if (!server->waitForOutput([](const std::string& out) { return out.find('\n') != std::string::npos; })) {
        fail("Xvfb did not start: " + server->errorOutput());
    }
    *display = ":" + server->output().substr(0, server->output().find('\n'));
    return server;
}

const char* windowManagerName(WindowManager manager)
{
    switch (manager) {
    case WindowManager::Bare:
        return "no window manager";
    case WindowManager::OpenboxMaximizing:
        return "openbox, maximizing";
    case WindowManager::I3Tiling:
        return "i3, tiling";
    case WindowManager::AwesomeTiling:
        return "awesome, tiling";
    case WindowManager::OpenboxClassRule:
        return "openbox, maximizing by class";
    case WindowManager::I3Assigning:
        return "i3, assigning by class";
    }
    return "?";
}

PrivateDesktop::PrivateDesktop(WindowManager manager)
{
    // mkdtemp replaces the six X's in place, so it needs a writable string, which afterwards holds
    // the folder's real name.
    std::string pattern = (std::filesystem::temp_directory_path() / "tintpair-desktop-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        fail("cannot make a folder for the window manager's settings");
    }
    configDir_ = pattern;

    server_ = startPrivateXvfb(&display_);
    // Saved before the setenv below overwrites it. An empty optional means DISPLAY was unset,
    // which the destructor tells apart from set but empty.
    if (const char* old = std::getenv("DISPLAY")) {
        previousDisplay_ = old;
    }
    ::setenv("DISPLAY", display_.c_str(), 1);

    switch (manager) {
    case WindowManager::Bare:
        // manager_ stays null here, so this must return before the wait below, which dereferences
        // it.
        return;
    case WindowManager::OpenboxMaximizing:
        manager_ = std::make_unique<ChildProcess>(
            findProgram("openbox", "openbox"),
            std::vector<std::string>{"--config-file", writeFile(configDir_, "rc.xml", kOpenboxConfig)});
        break;
    case WindowManager::I3Tiling:
        manager_ = std::make_unique<ChildProcess>(
            findProgram("i3", "i3-wm"), std::vector<std::string>{"-c", writeFile(configDir_, "config", kI3Config)});
        break;
    case WindowManager::OpenboxClassRule:
        manager_ = std::make_unique<ChildProcess>(
            findProgram("openbox", "openbox"),
            std::vector<std::string>{"--config-file", writeFile(configDir_, "rc.xml", kOpenboxClassConfig)});
        break;
    case WindowManager::I3Assigning:
        manager_ = std::make_unique<ChildProcess>(
            findProgram("i3", "i3-wm"),
            std::vector<std::string>{"-c", writeFile(configDir_, "config", kI3AssignConfig)});
        break;
    case WindowManager::AwesomeTiling:
        manager_ = std::make_unique<ChildProcess>(
            findProgram("awesome", "awesome"),
            std::vector<std::string>{"--config", writeFile(configDir_, "rc.lua", kAwesomeConfig)});
        break;
    }
    // The poll also stops when the manager dies, so a bad start is reported without sitting out
    // the timeout. The second running() check tells that case from success.
    if (!pollUntil(kDefaultTimeout, [&] { return windowManagerRunning(display_) || !manager_->running(); }) ||
        !manager_->running()) {
        fail(std::string(windowManagerName(manager)) + " did not start: " + manager_->errorOutput());
    }
}

PrivateDesktop::~PrivateDesktop()
{
    // The manager is a client of the server, so it goes first. It is null for Bare.
    if (manager_) {
        manager_->kill();
    }
    server_->kill();
    if (previousDisplay_) {
        ::setenv("DISPLAY", previousDisplay_->c_str(), 1);
    } else {
        ::unsetenv("DISPLAY");
    }
    // With an error_code, a folder that cannot be removed is not thrown out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(configDir_, ignored);
}

const std::string& PrivateDesktop::display() const
{
    return display_;
}

}  // namespace harness
