#ifndef TINTPAIR_RENDER_FRAME_H
#define TINTPAIR_RENDER_FRAME_H

// Each draws its triangle with its current alpha and leaves that colour current.
void drawLeftTriangle();
void drawRightTriangle();

#endif
