#ifndef TINTPAIR_RENDER_FRAME_H
#define TINTPAIR_RENDER_FRAME_H

#include "core/window_size.h"

namespace tintpair {

// The toolkit's display handler: clears, draws both triangles in the current
// order with the "First" marker between them, then the two readouts, and
// swaps (the run's first frame as firstFrameIsStale says).
void onDisplay();

// True for the run's first frame (shownBefore false) when the window, as the
// window system has it at the swap, is no longer the size it was created
// at. Mesa's drivers size the window's buffer when the context is first
// made current, as the window is created, and then at a resize the toolkit
// reports or after a swap; a window manager that resizes the window as it
// maps it can do so after that frame was begun, which then went into a
// buffer of the created size. It is presented black instead, and drawn once
// more. Both sides count: a window manager may change one alone.
bool firstFrameIsStale(bool shownBefore, WindowSize created, WindowSize now);

}  // namespace tintpair

#endif
