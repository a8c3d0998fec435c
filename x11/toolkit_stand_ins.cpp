// The X library calls the program stands in for, all of them: the toolkit
// gives no hook between creating its window and mapping it, nor a handle of
// its display, and what a desktop reads of a window must be there when the
// window manager first takes it. Each is seen by the toolkit in place of the
// X library's and forwards to it (dlsym(RTLD_NEXT)):
// - XOpenDisplay: the toolkit's display, for the desktop's scale before the
//   window is created;
// - XCreateWindow: the window created with no position unless one was
//   given, so the window manager or compositor places it;
// - XSetWMProperties: the window's class, and right after the toolkit's own
//   properties its process, host, name, icon, desktop entry and black
//   background.
// The first frame's check needs no stand-in: it asks GLX for the current
// display and window (x11/swap_size.cpp).

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <dlfcn.h>

#include "x11/toolkit_window.h"
#include "x11/window_position.h"

namespace {

template <typename Function>
Function libraryOwn(const char* name)
{
    return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

}  // namespace

Display* XOpenDisplay(const char* name)
{
    static const auto next = libraryOwn<Display* (*)(const char*)>("XOpenDisplay");
    Display* display = next != nullptr ? next(name) : nullptr;
    tintpair::keepToolkitDisplay(display);
    return display;
}

Window XCreateWindow(Display* display, Window parent, int x, int y, unsigned int width, unsigned int height,
                     unsigned int borderWidth, int depth, unsigned int windowClass, Visual* visual,
                     unsigned long valueMask, XSetWindowAttributes* attributes)
{
    using Create = Window (*)(Display*, Window, int, int, unsigned int, unsigned int, unsigned int, int, unsigned int,
                              Visual*, unsigned long, XSetWindowAttributes*);
    static const auto next = libraryOwn<Create>("XCreateWindow");
    if (next == nullptr) {
        return 0;
    }
    tintpair::WindowPosition at{x, y};
    // Only a top-level window is placed by a window manager.
    if (parent == DefaultRootWindow(display)) {
        at = tintpair::creationPosition(at);
    }
    return next(display, parent, at.x, at.y, width, height, borderWidth, depth, windowClass, visual, valueMask,
                attributes);
}

void XSetWMProperties(Display* display, Window window, XTextProperty* windowName, XTextProperty* iconName, char** argv,
                      int argc, XSizeHints* normalHints, XWMHints* wmHints, XClassHint* classHints)
{
    using SetProperties =
        void (*)(Display*, Window, XTextProperty*, XTextProperty*, char**, int, XSizeHints*, XWMHints*, XClassHint*);
    static const auto next = libraryOwn<SetProperties>("XSetWMProperties");
    XClassHint* named = tintpair::classForWindow(classHints);
    if (next != nullptr) {
        next(display, window, windowName, iconName, argv, argc, normalHints, wmHints, named);
    }
    if (named != classHints) {
        tintpair::identifyWindowBeforeMap(display, window);
    }
}
