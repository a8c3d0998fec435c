/*
 * Stores X resource text in the root window's RESOURCE_MANAGER property, or deletes the property
 * when the text is empty, then waits for the server so programs connecting later find the change.
 */
#include "x_resources.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "harness/x_native.h"

namespace harness {

void setServerResources(XDisplay& display, const std::string& lines)
{
    ::Display* d = nativeDisplay(display);
    const ::Window root = DefaultRootWindow(d);
    if (lines.empty()) {
        XDeleteProperty(d, root, XA_RESOURCE_MANAGER);
    } else {
        XChangeProperty(d, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(lines.data()), static_cast<int>(lines.size()));
    }
    XSync(d, False);
}

}  // namespace harness
