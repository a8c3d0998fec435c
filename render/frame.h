#ifndef TINTPAIR_RENDER_FRAME_H
#define TINTPAIR_RENDER_FRAME_H

// The toolkit's display handler: clears, draws both triangles in the current
// order with the "First" marker between them, then the two readouts, and
// swaps.
void onDisplay();

// The size of the latest frame drawn.
struct FrameSize {
    int width = 0;
    int height = 0;
};

// Records a frame drawn at width by height in latest; true when the frame
// before it had another size (or there was none), the one case that asks
// for one frame more.
bool firstFrameAtSize(FrameSize& latest, int width, int height);

#endif
