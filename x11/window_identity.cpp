#include "core/window_identity.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstring>
#include <iterator>

#include "core/help_text.h"
#include "x11/first_frame.h"
#include "x11/window_icon.h"

namespace tintpair {

namespace {

// The instance is the program's name; the class is the desktop entry's id,
// which the entry's StartupWMClass repeats, so a dock ties the window to the
// entry either way.
constexpr char kInstanceName[] = "tintpair";
constexpr char kClassName[] = TINTPAIR_WINDOW_CLASS;

// Longer host names are cut here; POSIX allows 255 bytes.
constexpr std::size_t kHostNameSize = 256;

// The program has one window, and the toolkit names it once.
bool identified = false;

void setProperty(Display* display, Window window, const char* name, Atom type, int format, const void* data,
                 std::size_t count)
{
    XChangeProperty(display, window, XInternAtom(display, name, False), type, format, PropModeReplace,
                    static_cast<const unsigned char*>(data), static_cast<int>(count));
}

}  // namespace

}  // namespace tintpair

// Seen by the toolkit in place of the X library's: the toolkit calls it for
// its window after creating it and before mapping it, with no class. The
// class goes in with the toolkit's own properties, and the rest right after,
// so a window manager finds them all when the window first asks to be
// mapped; and the window gets a black background, so it shows black, not
// what lies beneath it, until the first frame.
void XSetWMProperties(Display* display, Window window, XTextProperty* windowName, XTextProperty* iconName, char** argv,
                      int argc, XSizeHints* normalHints, XWMHints* wmHints, XClassHint* classHints)
{
    using SetProperties =
        void (*)(Display*, Window, XTextProperty*, XTextProperty*, char**, int, XSizeHints*, XWMHints*, XClassHint*);
    static const auto next = reinterpret_cast<SetProperties>(dlsym(RTLD_NEXT, "XSetWMProperties"));
    XClassHint ours{};
    ours.res_name = const_cast<char*>(tintpair::kInstanceName);
    ours.res_class = const_cast<char*>(tintpair::kClassName);
    const bool identify = !tintpair::identified && classHints == nullptr;
    if (next != nullptr) {
        next(display, window, windowName, iconName, argv, argc, normalHints, wmHints, identify ? &ours : classHints);
    }
    if (!identify) {
        return;
    }
    tintpair::identified = true;

    // Pixel 0 is black in the toolkit's TrueColor visual.
    XSetWindowBackground(display, window, 0);

    // A process id means something only with the host it runs on.
    char host[tintpair::kHostNameSize] = {};
    gethostname(host, sizeof host - 1);
    tintpair::setProperty(display, window, "WM_CLIENT_MACHINE", XA_STRING, 8, host, std::strlen(host));
    const long pid = getpid();
    tintpair::setProperty(display, window, "_NET_WM_PID", XA_CARDINAL, 32, &pid, 1);

    tintpair::setProperty(display, window, "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False), 8,
                          tintpair::kWindowTitle, std::strlen(tintpair::kWindowTitle));
    tintpair::setProperty(display, window, "_NET_WM_ICON", XA_CARDINAL, 32, tintpair::kWindowIcon,
                          std::size(tintpair::kWindowIcon));
}

namespace tintpair {

// Everything was set as the toolkit created the window, above.
void identifyWindow()
{
    // The same window's first frame, which a window manager's resize at the
    // map would otherwise show as a piece of the picture in a corner.
    watchFirstSwap();
}

}  // namespace tintpair
