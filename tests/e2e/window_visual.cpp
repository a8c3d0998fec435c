// Apart from the tests themselves: Xlib's macros (None, Bool, Status) would
// clash with the test framework's names.

#include "window_visual.h"

#include <GL/glx.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "harness/x_native.h"

// A visual without alpha gives 0, which is an answer; an empty result means that a lookup failed.
std::optional<int> visualAlphaBits(harness::XDisplay& display, const harness::XWindow& window)
{
    ::Display* native = harness::nativeDisplay(display);
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(native, window.id(), &attributes) == 0) {
        return std::nullopt;
    }
    // GLX wants an XVisualInfo, while the attributes carry a plain Visual, so the record is looked
    // up again by its id.
    XVisualInfo wanted{};
    wanted.visualid = XVisualIDFromVisual(attributes.visual);
    int count = 0;
    XVisualInfo* info = XGetVisualInfo(native, VisualIDMask, &wanted, &count);
    if (info == nullptr) {
        return std::nullopt;
    }
    int alphaBits = 0;
    const int status = glXGetConfig(native, info, GLX_ALPHA_SIZE, &alphaBits);
    // Freed before the status check, so both ways out release the list.
    XFree(info);
    if (status != 0) {
        return std::nullopt;
    }
    return alphaBits;
}
