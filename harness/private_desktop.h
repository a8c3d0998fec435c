#ifndef TINTPAIR_HARNESS_PRIVATE_DESKTOP_H
#define TINTPAIR_HARNESS_PRIVATE_DESKTOP_H

// A private X server of its own, with a real window manager from Debian on
// it when asked: what users of a tiling or maximizing desktop see, kept
// apart from the display the other window tests share.

#include <memory>
#include <optional>
#include <string>

#include "harness/child_process.h"
#include "harness/image.h"

namespace harness {

enum class WindowManager {
    Bare,  // no window manager at all
    // openbox with a rule that maximizes every window as it is mapped.
    OpenboxMaximizing,
    // i3, which tiles every window to the whole screen.
    I3Tiling,
    // awesome with its tile layout, which resizes every window it maps.
    AwesomeTiling,
    // openbox with a per-application rule that maximizes tintpair's windows
    // alone, found by their class when openbox takes them.
    OpenboxClassRule,
    // i3 with an assign rule that sends tintpair's windows, found by their
    // class when i3 takes them, to workspace 2.
    I3Assigning,
};

[[nodiscard]] const char* windowManagerName(WindowManager manager);

// The program's full path from $PATH, as a shell finds it. Throws
// std::runtime_error naming the Debian package when it is not there.
[[nodiscard]] std::string findProgram(const std::string& name, const std::string& package);

// True once a window manager that follows the EWMH has named its own
// window on the display's root.
[[nodiscard]] bool windowManagerRunning(const std::string& display);

// The screen of every private X server.
inline constexpr Size kPrivateScreen{1280, 1024};

// Xvfb on a free display, kPrivateScreen at 24 bits with GLX; *display receives
// its name (":N") once it accepts connections. Throws std::runtime_error
// when it does not start.
[[nodiscard]] std::unique_ptr<ChildProcess> startPrivateXvfb(std::string* display);

// Starts Xvfb on a free display and the window manager on it, and makes it
// this process's $DISPLAY, so the XDisplay and every program started after
// it use it. Returns once the window manager has taken the screen. Throws
// std::runtime_error naming what failed (a missing program among them).
// The destructor stops both and puts the old $DISPLAY back.
class PrivateDesktop {
  public:
    explicit PrivateDesktop(WindowManager manager);
    ~PrivateDesktop();

    PrivateDesktop(const PrivateDesktop&) = delete;
    PrivateDesktop& operator=(const PrivateDesktop&) = delete;
    PrivateDesktop(PrivateDesktop&&) = delete;
    PrivateDesktop& operator=(PrivateDesktop&&) = delete;

    [[nodiscard]] const std::string& display() const;

  private:
    std::string configDir_;
    std::string display_;
    std::optional<std::string> previousDisplay_;
    std::unique_ptr<ChildProcess> server_;
    std::unique_ptr<ChildProcess> manager_;
};

}  // namespace harness

#endif
