#include "core/window_identity.h"

namespace tintpair {

// A browser tab or another window system names the program by itself.
void identifyWindow() {}

}  // namespace tintpair
