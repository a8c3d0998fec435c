#ifndef TINTPAIR_X11_FIRST_FRAME_H
#define TINTPAIR_X11_FIRST_FRAME_H

#include "core/window_size.h"

namespace tintpair {

// True for the run's first swap (swappedBefore false) when the window is no
// longer the size it was created at. Mesa's drivers size the window's
// buffer when the context is first made current, as the window is created,
// and again only after a swap; a window manager that resizes the window as
// it maps it does so before the first swap, so that frame was drawn into a
// buffer of the created size and would show as a piece of the picture in a
// corner. It is presented black instead, and the next frame, after the
// swap, has a buffer of the window's size.
bool blacksOutFirstSwap(bool swappedBefore, WindowSize created, WindowSize now);

// Has the window's first swap checked as above. Called once the window is
// created, before its first frame.
void watchFirstSwap();

}  // namespace tintpair

#endif
