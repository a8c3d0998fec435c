#include "core/swap_size.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <X11/Xlib.h>

namespace tintpair {

namespace {

// The toolkit's display, while the server is held for the first swap.
Display* heldDisplay = nullptr;

}  // namespace

// The toolkit's window and display are the current GL drawable's. The frame
// is finished first, so the server is held only for the size's round trip
// and the picture's way to the window, once a run.
WindowSize holdSwapSize()
{
    Display* display = glXGetCurrentDisplay();
    const GLXDrawable window = glXGetCurrentDrawable();
    if (display == nullptr || window == 0) {
        return {};
    }
    glFinish();
    XGrabServer(display);
    heldDisplay = display;
    XWindowAttributes attributes{};
    if (XGetWindowAttributes(display, window, &attributes) == 0) {
        return {};
    }
    return {attributes.width, attributes.height};
}

void releaseSwapSize()
{
    if (heldDisplay == nullptr) {
        return;
    }
    XUngrabServer(heldDisplay);
    XFlush(heldDisplay);
    heldDisplay = nullptr;
}

}  // namespace tintpair
