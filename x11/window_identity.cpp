#include "core/window_identity.h"

#include <GL/glx.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstring>
#include <iterator>

#include "core/help_text.h"
#include "x11/window_icon.h"

namespace {

// The instance is the program's name; the class is the desktop entry's id,
// which the entry's StartupWMClass repeats, so a dock ties the window to the
// entry either way.
constexpr char kInstanceName[] = "tintpair";
constexpr char kClassName[] = TINTPAIR_WINDOW_CLASS;

// Longer host names are cut here; POSIX allows 255 bytes.
constexpr std::size_t kHostNameSize = 256;

void setProperty(Display* display, Window window, const char* name, Atom type, int format, const void* data,
                 std::size_t count)
{
    XChangeProperty(display, window, XInternAtom(display, name, False), type, format, PropModeReplace,
                    static_cast<const unsigned char*>(data), static_cast<int>(count));
}

}  // namespace

void identifyWindow()
{
    // The toolkit gives no handle of its window; the window's context is
    // current, and its drawable is the window itself.
    Display* display = glXGetCurrentDisplay();
    const Window window = glXGetCurrentDrawable();

    XClassHint classHint{};
    classHint.res_name = const_cast<char*>(kInstanceName);
    classHint.res_class = const_cast<char*>(kClassName);
    XSetClassHint(display, window, &classHint);

    // A process id means something only with the host it runs on.
    char host[kHostNameSize] = {};
    gethostname(host, sizeof host - 1);
    setProperty(display, window, "WM_CLIENT_MACHINE", XA_STRING, 8, host, std::strlen(host));
    const long pid = getpid();
    setProperty(display, window, "_NET_WM_PID", XA_CARDINAL, 32, &pid, 1);

    setProperty(display, window, "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False), 8, kWindowTitle,
                std::strlen(kWindowTitle));
    setProperty(display, window, "_NET_WM_ICON", XA_CARDINAL, 32, kWindowIcon, std::size(kWindowIcon));
    XFlush(display);
}
