#include "core/desktop_scale.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <cstdlib>

#include "x11/scale_settings.h"
#include "x11/toolkit_window.h"

namespace tintpair {

namespace {

// The toolkit opens its display in glutInit, from -display or $DISPLAY, and
// gives no handle of it; it is the first display this process opens.
Display* toolkitDisplay = nullptr;

// Xft.dpi, from the resources the desktop loaded on the server (xrdb);
// null when there are none or it is not among them.
const char* xftDpi(XrmDatabase* database)
{
    const char* resources = toolkitDisplay != nullptr ? XResourceManagerString(toolkitDisplay) : nullptr;
    if (resources == nullptr) {
        return nullptr;
    }
    XrmInitialize();
    *database = XrmGetStringDatabase(resources);
    char* type = nullptr;
    XrmValue value{};
    if (*database == nullptr || XrmGetResource(*database, "Xft.dpi", "Xft.Dpi", &type, &value) == False ||
        value.addr == nullptr) {
        return nullptr;
    }
    return value.addr;
}

}  // namespace

void keepToolkitDisplay(Display* display)
{
    if (toolkitDisplay == nullptr) {
        toolkitDisplay = display;
    }
}

double desktopDotsPerInch()
{
    XrmDatabase database = nullptr;
    const double dpi = dotsPerInchFrom(std::getenv("GDK_SCALE"), xftDpi(&database));
    if (database != nullptr) {
        XrmDestroyDatabase(database);
    }
    return dpi;
}

}  // namespace tintpair
