/*
 * Wraps the caller's action between a synthetic press and release of one key, so taps made inside
 * it form a chord.
 */
#include "key_chord.h"

#include <X11/extensions/XTest.h>

#include <stdexcept>
#include <string>

#include "harness/x_native.h"

namespace windows_tests {

void withKeyHeld(harness::XDisplay& display, unsigned long modifier, const std::function<void()>& action)
{
    ::Display* d = harness::nativeDisplay(display);
    const KeyCode code = XKeysymToKeycode(d, modifier);
    // Zero means the keymap lacks this keysym; throwing here leaves no key pressed.
    if (code == 0) {
        throw std::runtime_error("no key produces keysym " + std::to_string(modifier));
    }
    XTestFakeKeyEvent(d, code, True, CurrentTime);
    display.sync();
    action();
    XTestFakeKeyEvent(d, code, False, CurrentTime);
    display.sync();
}

}  // namespace windows_tests
