#ifndef TINTPAIR_HARNESS_WAYLAND_DESKTOP_H
#define TINTPAIR_HARNESS_WAYLAND_DESKTOP_H

// A real Wayland compositor from Debian that runs X programs through
// Xwayland, as on a Wayland desktop, kept apart from the display the other
// window tests share.

#include <memory>
#include <optional>
#include <string>

#include "harness/child_process.h"

namespace harness {

enum class Compositor {
    // weston with its desktop shell, nested in a private Xvfb (its X11
    // backend, pixman renderer): its output is a window the size of that
    // screen, at its top-left corner, so the Xvfb's pixels are what weston
    // shows and its input is weston's.
    WestonNested,
    // cage, a kiosk that gives every window the whole output, headless
    // (wlroots' pixman renderer). wlroots compositors refuse to run as
    // root: there it runs as nobody, and lets root's programs use its
    // Xwayland.
    CageKiosk,
};

[[nodiscard]] const char* compositorName(Compositor compositor);

// Starts the compositor and makes its Xwayland this process's $DISPLAY, so
// the XDisplay and every program started after it use it. Returns once
// Xwayland's display is known (Xwayland itself starts with its first
// client). Throws std::runtime_error naming what failed (a missing program
// among them). The destructor stops it all and puts the old $DISPLAY back.
class WaylandDesktop {
  public:
    explicit WaylandDesktop(Compositor compositor);
    ~WaylandDesktop();

    WaylandDesktop(const WaylandDesktop&) = delete;
    WaylandDesktop& operator=(const WaylandDesktop&) = delete;
    WaylandDesktop(WaylandDesktop&&) = delete;
    WaylandDesktop& operator=(WaylandDesktop&&) = delete;

    // Xwayland's display.
    [[nodiscard]] const std::string& display() const;
    // The X server weston's output is shown on; empty for cage.
    [[nodiscard]] const std::string& outputDisplay() const;

  private:
    void startWeston();
    void startCage();

    std::string runtimeDir_;
    std::string display_;
    std::string outputDisplay_;
    std::optional<std::string> previousDisplay_;
    std::unique_ptr<ChildProcess> outputServer_;
    std::unique_ptr<ChildProcess> compositor_;
};

}  // namespace harness

#endif
