#ifndef TINTPAIR_CORE_SWAP_SIZE_H
#define TINTPAIR_CORE_SWAP_SIZE_H

#include "core/window_size.h"

namespace tintpair {

// The window's size as the window system has it now, for the run's first
// swap, held until releaseSwapSize() right after that swap. X11 asks the
// server with every other client held off, so no window manager can resize
// the window between the answer and the picture's arrival; elsewhere it is
// the size the toolkit last reported.
WindowSize holdSwapSize();
void releaseSwapSize();

}  // namespace tintpair

#endif
