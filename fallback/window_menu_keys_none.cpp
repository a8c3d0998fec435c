#include "core/window_menu_keys.h"

namespace tintpair {

// Every key reaches the program: X11's window managers and a browser tab
// keep their own shortcuts outside it.
void keepKeysFromWindowMenu() {}

}  // namespace tintpair
