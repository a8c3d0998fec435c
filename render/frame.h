#ifndef TINTPAIR_RENDER_FRAME_H
#define TINTPAIR_RENDER_FRAME_H

// The toolkit's display handler: clears, draws both triangles in the current
// order with the "First" marker between them, then the two readouts, and
// swaps.
void onDisplay();

#endif
