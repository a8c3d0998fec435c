#ifndef TINTPAIR_HARNESS_X_NATIVE_H
#define TINTPAIR_HARNESS_X_NATIVE_H

// The Xlib connection behind an XDisplay, for the tools that use an X
// extension of their own (the benchmark's Damage). Includes Xlib, so keep it
// out of anything a test framework sees.

#include <X11/Xlib.h>

#include "harness/x_session.h"

namespace harness {

inline ::Display* nativeDisplay(const XDisplay& display)
{
    return static_cast<::Display*>(display.nativeHandle());
}

}  // namespace harness

#endif
