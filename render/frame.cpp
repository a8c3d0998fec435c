#include "render/frame.h"

#include <GL/glut.h>

#include "core/scene.h"
#include "core/swap_size.h"
#include "core/viewer_state.h"
#include "render/text.h"

namespace tintpair {

namespace {

// Whether the run's first frame has been swapped (see presentFrame).
bool firstFrameShown = false;

void drawTriangle(const SceneTriangle& triangle, Colour colour, float alpha)
{
    glBegin(GL_TRIANGLES);
    glColor4f(colour.red, colour.green, colour.blue, alpha);
    for (const ScenePoint& vertex : triangle.vertices) {
        glVertex3f(vertex.x, vertex.y, 0.0F);
    }
    glEnd();
}

// Each draws its triangle in its colour with its current alpha and leaves
// that colour current.
void drawLeftTriangle()
{
    drawTriangle(kLeftTriangle, viewerState.colours.left, viewerState.leftAlpha);
}

void drawRightTriangle()
{
    drawTriangle(kRightTriangle, viewerState.colours.right, viewerState.rightAlpha);
}

// As the toolkit created the window: glutInitWindowSize's size, or the one
// -geometry gave.
WindowSize createdSize()
{
    return {glutGet(GLUT_INIT_WINDOW_WIDTH), glutGet(GLUT_INIT_WINDOW_HEIGHT)};
}

// Swaps the frame drawn. The run's first frame is checked against the
// window's size as the window system has it at the swap (core/swap_size.h):
// if that is no longer the created size, the frame went into a buffer of the
// created size and would show as a piece of the picture in a corner, so it
// is presented black, and one more frame is asked for, which has the
// window's size. Later frames follow the window by themselves.
void presentFrame()
{
    if (firstFrameShown) {
        glutSwapBuffers();
        return;
    }
    firstFrameShown = true;
    const bool stale = firstFrameIsStale(false, createdSize(), holdSwapSize());
    if (stale) {
        // The clear colour: black in the window.
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glutSwapBuffers();
    releaseSwapSize();
    if (stale) {
        glutPostRedisplay();
    }
}

}  // namespace

bool firstFrameIsStale(bool shownBefore, WindowSize created, WindowSize now)
{
    return !shownBefore && created != now;
}

void onDisplay()
{
    glClear(GL_COLOR_BUFFER_BIT);

    // The marker takes the colour of the triangle just drawn, under the
    // current blend pair, so it fades and blends with that triangle.
    if (viewerState.leftFirst) {
        drawLeftTriangle();
        drawText(kLeftFirstMarkerAt.x, kLeftFirstMarkerAt.y, "%s", kFirstMarker);
        drawRightTriangle();
    } else {
        drawRightTriangle();
        drawText(kRightFirstMarkerAt.x, kRightFirstMarkerAt.y, "%s", kFirstMarker);
        drawLeftTriangle();
    }

    glColor4f(1.0F, 1.0F, 1.0F, 1.0F);
    drawText(kLeftReadoutAt.x, kLeftReadoutAt.y, kReadoutFormat, static_cast<double>(viewerState.leftAlpha));
    drawText(kRightReadoutAt.x, kRightReadoutAt.y, kReadoutFormat, static_cast<double>(viewerState.rightAlpha));

    presentFrame();
}

}  // namespace tintpair
