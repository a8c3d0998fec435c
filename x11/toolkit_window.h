#ifndef TINTPAIR_X11_TOOLKIT_WINDOW_H
#define TINTPAIR_X11_TOOLKIT_WINDOW_H

// What the program does with the toolkit's display and window, called from
// the X library calls it stands in for (x11/toolkit_stand_ins.cpp).

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace tintpair {

// Keeps the first display the process opens, the toolkit's, for the
// desktop's scale (x11/desktop_scale.cpp).
void keepToolkitDisplay(Display* display);

// The class the window is named with when the toolkit names it with none:
// the program's, for its one window, once; otherwise the toolkit's own
// (x11/window_identity.cpp).
XClassHint* classForWindow(XClassHint* toolkitClass);

// Sets the rest of what ties the window to its desktop entry, and its
// black background, right after the toolkit's own properties and before it
// maps the window; only for the window classForWindow named.
void identifyWindowBeforeMap(Display* display, Window window);

}  // namespace tintpair

#endif
