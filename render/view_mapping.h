#ifndef TINTPAIR_RENDER_VIEW_MAPPING_H
#define TINTPAIR_RENDER_VIEW_MAPPING_H

namespace tintpair {

// The visible scene region handed to gluOrtho2D.
struct ViewBounds {
    double left = 0.0;
    double right = 1.0;
    double bottom = 0.0;
    double top = 1.0;
};

// Keeps the unit square whole, undistorted and anchored at the lower left:
// the longer side of the window gets the extra room. A side of 0 (a minimised
// window) counts as 1 so the bounds stay finite.
ViewBounds viewBounds(int width, int height);

// The toolkit's reshape handler: stores the size for the drag, then sets the
// viewport and the projection from viewBounds.
void onReshape(int width, int height);

}  // namespace tintpair

#endif
