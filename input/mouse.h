#ifndef TINTPAIR_INPUT_MOUSE_H
#define TINTPAIR_INPUT_MOUSE_H

namespace tintpair {

struct ViewerState;

// An alpha as the viewer keeps it: within [0, 1], anything else (NaN among
// it) brought to the nearer end, 0 for NaN.
float clampAlpha(float value);

// Alpha for a pointer at window row y: 1 at the top, 0 at the bottom edge,
// clamped to [0, 1]. A height of 0 counts as 1 so the result stays finite.
float alphaFromPointer(int y, int windowHeight);

// True when the latest button event was in the left half of the window.
bool dragTargetsLeft(float anchorX, int windowWidth);

// One drag step: sets the alpha of the side picked at the latest button event
// from the pointer's height.
void applyDrag(ViewerState& state, int y);

// The toolkit's button handler: any button, press or release, records the
// pointer's x, which picks the side of the next drag.
void onMouse(int button, int state, int x, int y);

// The toolkit's drag handler: one drag step, then a request for a frame.
void onMotion(int x, int y);

}  // namespace tintpair

#endif
