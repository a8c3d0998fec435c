// What ties the window to its desktop entry, the ways desktops read it, all
// set before the toolkit maps the window, so a window manager finds them
// when it first takes the window.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstring>
#include <iterator>

#include "core/help_text.h"
#include "x11/toolkit_window.h"
#include "x11/window_icon.h"

namespace tintpair {

namespace {

// The instance is the program's name; the class is the desktop entry's id,
// which the entry's StartupWMClass repeats, so a dock ties the window to the
// entry either way.
constexpr char kInstanceName[] = "tintpair";
constexpr char kDesktopEntryId[] = TINTPAIR_WINDOW_CLASS;

// Longer host names are cut here; POSIX allows 255 bytes.
constexpr std::size_t kHostNameSize = 256;

// The program has one window, and the toolkit names it once.
bool identified = false;
XClassHint programClass{const_cast<char*>(kInstanceName), const_cast<char*>(kDesktopEntryId)};

void setProperty(Display* display, Window window, const char* name, Atom type, int format, const void* data,
                 std::size_t count)
{
    XChangeProperty(display, window, XInternAtom(display, name, False), type, format, PropModeReplace,
                    static_cast<const unsigned char*>(data), static_cast<int>(count));
}

void setText(Display* display, Window window, const char* name, const char* text)
{
    setProperty(display, window, name, XInternAtom(display, "UTF8_STRING", False), 8, text, std::strlen(text));
}

}  // namespace

XClassHint* classForWindow(XClassHint* toolkitClass)
{
    if (identified || toolkitClass != nullptr) {
        return toolkitClass;
    }
    identified = true;
    return &programClass;
}

void identifyWindowBeforeMap(Display* display, Window window)
{
    // Pixel 0 is black in the toolkit's TrueColor visual.
    XSetWindowBackground(display, window, 0);

    // A process id means something only with the host it runs on.
    char host[kHostNameSize] = {};
    gethostname(host, sizeof host - 1);
    setProperty(display, window, "WM_CLIENT_MACHINE", XA_STRING, 8, host, std::strlen(host));
    const long pid = getpid();
    setProperty(display, window, "_NET_WM_PID", XA_CARDINAL, 32, &pid, 1);

    setText(display, window, "_NET_WM_NAME", kWindowTitle);
    setProperty(display, window, "_NET_WM_ICON", XA_CARDINAL, 32, kWindowIcon, std::size(kWindowIcon));

    // The desktop entry by name, beside the class that desktops match
    // against it: GNOME Shell reads the application id, KWin the entry's
    // file name without ".desktop".
    setText(display, window, "_GTK_APPLICATION_ID", kDesktopEntryId);
    setText(display, window, "_KDE_NET_WM_DESKTOP_FILE", kDesktopEntryId);
}

}  // namespace tintpair
