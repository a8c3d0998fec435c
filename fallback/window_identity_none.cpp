#include "core/window_identity.h"

// A browser tab or another window system names the program by itself.
void identifyWindow() {}
