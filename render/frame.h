#ifndef TINTPAIR_RENDER_FRAME_H
#define TINTPAIR_RENDER_FRAME_H

// Each draws its triangle with its current alpha and leaves that colour current.
void drawLeftTriangle();
void drawRightTriangle();

// True for the first frame of the run (drawnBefore false) when the window
// no longer has the size it was created with: that frame alone is drawn
// once more.
bool redrawsFirstFrame(bool drawnBefore, int width, int height);

#endif
