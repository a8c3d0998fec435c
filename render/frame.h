#ifndef TINTPAIR_RENDER_FRAME_H
#define TINTPAIR_RENDER_FRAME_H

// The toolkit's display handler: clears, draws both triangles in the current
// order with the "First" marker between them, then the two readouts, and
// swaps.
void onDisplay();

struct WindowSize {
    int width = 0;
    int height = 0;
};

// Whether the window's buffer keeps the size the window was created at until
// the first swap, whatever happens to the window before it: set once at
// start, before the first frame.
void setFirstBufferKeepsCreatedSize(bool keeps);

// True for the first frame of the run (drawnBefore false) when the window is
// no longer the size it was created at: where the buffer keeps that size, a
// picture drawn into it would be wrong for the window, so that frame is
// black, and the next, after the swap, has a buffer of the window's size.
bool blacksOutFirstFrame(bool drawnBefore, WindowSize created, WindowSize now);

// True for the first frame of the run when the size the toolkit reported
// differs from the size the window was created at: that frame alone is drawn
// once more.
bool redrawsFirstFrame(bool drawnBefore, WindowSize created, WindowSize reported);

#endif
