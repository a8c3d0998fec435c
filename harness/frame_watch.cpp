/*
 * Grabs a window's picture over and over, drops those equal to the one before, and has the
 * caller's functions describe and judge the rest. The raw bytes are compared first, so only a
 * changed picture is converted to an Image. paintRoot prepares the screen beneath the window.
 */
#include "harness/frame_watch.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstddef>
#include <string>
#include <vector>

#include "harness/x_native.h"
#include "harness/x_session_impl.h"

namespace harness {

namespace {

// The bytes of one grab, for telling a new picture from the one before, and
// the image made of them.
struct Grab {
    Size size;
    std::vector<char> bytes;
    // Whoever receives the Grab must destroy this; it has no destructor to do so.
    XImage* image = nullptr;
};

Grab grabOnce(::Display* d, ::Window window, int* unreadable)
{
    Grab grab;
    XGrabServer(d);
    XWindowAttributes a{};
    if (XGetWindowAttributes(d, window, &a) != 0 && a.map_state == IsViewable) {
        grab.size = {a.width, a.height};
        grab.image = XGetImage(d, window, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                               AllPlanes, ZPixmap);
    }
    XUngrabServer(d);
    // Sends the ungrab at once; left in Xlib's buffer, it would keep other clients held off while
    // the picture is judged.
    XFlush(d);
    if (grab.image == nullptr) {
        ++*unreadable;
        return grab;
    }
    const auto length = static_cast<std::size_t>(grab.image->bytes_per_line) * static_cast<std::size_t>(a.height);
    grab.bytes.assign(grab.image->data, grab.image->data + length);
    return grab;
}

}  // namespace

void paintRoot(XDisplay& display, Rgb colour)
{
    ::Display* d = nativeDisplay(display);
    const int screen = DefaultScreen(d);
    Visual* v = DefaultVisual(d, screen);
    const ::Window root = RootWindow(d, screen);
    XSetWindowBackground(d, root, pixelOf(colour, *v));
    // A new background shows only once the window is cleared.
    XClearWindow(d, root);
    XSync(d, False);
}

WatchResult watchFrames(XDisplay& display, unsigned long window,
                        const std::function<std::string(const Image&)>& describe,
                        const std::function<bool(const Image&)>& ok, const std::function<bool(const Image&)>& done,
                        Duration timeout)
{
    // The session's error handler records a refused grab; nothing ends.
    ::Display* d = nativeDisplay(display);
    WatchResult result;
    std::vector<char> lastBytes;
    Size lastSize;
    const auto deadline = Clock::now() + timeout;
    while (Clock::now() < deadline) {
        Grab grab = grabOnce(d, window, &result.unreadable);
        if (grab.image == nullptr) {
            continue;
        }
        // Only the last picture is remembered, so A, B, A gives three entries. The size counts
        // too, as equal bytes could form another shape.
        const bool same = grab.size == lastSize && grab.bytes == lastBytes;
        Image image;
        if (!same) {
            // Must come before XDestroyImage, which frees the pixels it reads.
            image = imageFromX(*grab.image);
        }
        XDestroyImage(grab.image);
        if (same) {
            continue;
        }
        lastSize = grab.size;
        lastBytes = std::move(grab.bytes);
        const std::string line = describe(image);
        result.frames.push_back(line);
        if (!ok(image)) {
            result.wrong.push_back(line);
        }
        // Asked even when ok refused the picture, so settled can be true with entries in wrong.
        if (done(image)) {
            result.settled = true;
            break;
        }
    }
    return result;
}

}  // namespace harness
