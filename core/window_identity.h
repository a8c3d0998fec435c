#ifndef TINTPAIR_CORE_WINDOW_IDENTITY_H
#define TINTPAIR_CORE_WINDOW_IDENTITY_H

// Tells the desktop what the current window is (its class, process, host,
// name and icon), so taskbars, docks and window rules can tie it to the
// menu entry. Called right after the window is created. Only X11 has
// anything to tell; other targets build a version that does nothing.
void identifyWindow();

#endif
