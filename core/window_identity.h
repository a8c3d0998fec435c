#ifndef TINTPAIR_CORE_WINDOW_IDENTITY_H
#define TINTPAIR_CORE_WINDOW_IDENTITY_H

// Has the window about to be created tell the desktop what it is (its
// class, process, host, name and icon) from the moment it exists, so
// taskbars, docks and window rules, even those that look only when a window
// first appears, can tie it to the menu entry. Called just before the window
// is created. Only X11 has anything to tell; other targets build a version
// that does nothing.
void identifyWindow();

#endif
