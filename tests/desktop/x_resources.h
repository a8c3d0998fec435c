#ifndef TINTPAIR_TESTS_DESKTOP_X_RESOURCES_H
#define TINTPAIR_TESTS_DESKTOP_X_RESOURCES_H

// The X resources a desktop loads on the server (as xrdb does), which
// programs read when they connect. Xlib stays in the source file.

#include <string>

#include "harness/x_session.h"

namespace harness {

// Replaces the server's resources with these lines ("Xft.dpi:\t192\n");
// with none, the server has none.
void setServerResources(XDisplay& display, const std::string& lines);

}  // namespace harness

#endif
