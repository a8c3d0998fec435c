#include "render/view_mapping.h"

#include <GL/glu.h>

#include "core/viewer_state.h"

namespace tintpair {

namespace {

// Zero sides are treated as one pixel so the ratio is never inf or NaN.
double ratioSide(int pixels)
{
    return pixels > 0 ? static_cast<double>(pixels) : 1.0;
}

}  // namespace

ViewBounds viewBounds(int width, int height)
{
    ViewBounds bounds;
    if (width > height) {
        bounds.right = ratioSide(width) / ratioSide(height);
    } else {
        bounds.top = ratioSide(height) / ratioSide(width);
    }
    return bounds;
}

void onReshape(int width, int height)
{
    viewerState.windowWidth = width;
    viewerState.windowHeight = height;

    const ViewBounds bounds = viewBounds(width, height);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(bounds.left, bounds.right, bounds.bottom, bounds.top);
}

}  // namespace tintpair
