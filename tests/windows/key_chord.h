#ifndef TINTPAIR_TESTS_WINDOWS_KEY_CHORD_H
#define TINTPAIR_TESTS_WINDOWS_KEY_CHORD_H

// A key held while others are tapped (Alt+F4), through XTest. Apart from the
// test, so Xlib's macros stay out of the test framework's way.

#include <functional>

#include "harness/x_session.h"

namespace windows_tests {

// Presses modifier's key, runs action, releases it. Throws
// std::runtime_error when no key produces modifier.
void withKeyHeld(harness::XDisplay& display, unsigned long modifier, const std::function<void()>& action);

}  // namespace windows_tests

#endif
