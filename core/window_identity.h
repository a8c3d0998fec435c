#ifndef TINTPAIR_CORE_WINDOW_IDENTITY_H
#define TINTPAIR_CORE_WINDOW_IDENTITY_H

namespace tintpair {

// Tells the desktop what the current window is (its class, process, host,
// name and icon), so taskbars, docks and window rules can tie it to the
// menu entry, and does what else the window system needs done for it.
// Called right after the window is created. Targets with nothing to do
// build a version that does nothing.
void identifyWindow();

}  // namespace tintpair

#endif
