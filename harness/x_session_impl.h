#ifndef TINTPAIR_HARNESS_X_SESSION_IMPL_H
#define TINTPAIR_HARNESS_X_SESSION_IMPL_H

// What the X session's three source files share: the connection behind an
// XDisplay and the error handling around Xlib calls. Includes Xlib, so only
// those files include it.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <atomic>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "harness/image.h"
#include "harness/x_session.h"

namespace harness {

[[noreturn]] inline void fail(const std::string& what)
{
    throw std::runtime_error(what);
}

// For every call on a window that the server no longer has.
[[noreturn]] inline void windowGone(unsigned long id)
{
    fail("window " + std::to_string(id) + " is gone");
}

// The error code of the latest X error, set by the session's error handler:
// Xlib's default handler would end the process.
inline std::atomic<int> lastXError{0};

// Runs an Xlib call and reports whether the server objected to it.
template <typename Call>
bool withoutXError(::Display* display, Call call)
{
    XSync(display, False);
    lastXError = 0;
    call();
    XSync(display, False);
    return lastXError == 0;
}

// A picture read back as 8-bit pixels (x_readback.cpp), and a colour as a
// pixel of the visual.
[[nodiscard]] Image imageFromX(const XImage& image);
[[nodiscard]] unsigned long pixelOf(Rgb colour, const Visual& visual);

struct XDisplay::Impl {
    ::Display* display = nullptr;
    int screen = 0;
    ::Window root = 0;
    std::vector<int> heldButtons;

    // Empty once the window is gone.
    [[nodiscard]] std::optional<XWindowAttributes> attributes(::Window window) const;
    // A point of the window in root coordinates; throws once it is gone.
    [[nodiscard]] PixelPoint onRoot(::Window window, PixelPoint p) const;

    // Window lookup (x_window_lookup.cpp).
    [[nodiscard]] std::optional<::Window> search(const std::string& title) const;
    [[nodiscard]] std::vector<::Window> children(::Window window) const;
    [[nodiscard]] std::optional<std::string> nameOf(::Window window) const;
};

}  // namespace harness

#endif
