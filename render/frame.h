#ifndef TINTPAIR_RENDER_FRAME_H
#define TINTPAIR_RENDER_FRAME_H

#include "core/window_size.h"

namespace tintpair {

// The toolkit's display handler: clears, draws both triangles in the current
// order with the "First" marker between them, then the two readouts, and
// swaps.
void onDisplay();

// True for the first frame of the run (drawnBefore false) when the size the
// toolkit reported differs from the size the window was created at: that
// frame alone is drawn once more.
bool redrawsFirstFrame(bool drawnBefore, WindowSize created, WindowSize reported);

}  // namespace tintpair

#endif
