#ifndef TINTPAIR_RENDER_FRAME_H
#define TINTPAIR_RENDER_FRAME_H

// The toolkit's display handler: clears, draws both triangles in the current
// order with the "First" marker between them, then the two readouts, and
// swaps.
void onDisplay();

// True for the first frame of the run (drawnBefore false) when the window
// no longer has the size it was created with: that frame alone is drawn
// once more.
bool redrawsFirstFrame(bool drawnBefore, int width, int height);

#endif
