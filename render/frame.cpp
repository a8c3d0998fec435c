#include "render/frame.h"

#include <GL/glut.h>

#include "core/scene.h"
#include "core/viewer_state.h"
#include "render/text.h"

namespace tintpair {

namespace {

// A window manager may resize the window as it maps it, before the first
// frame; that frame alone is drawn again, so a buffer that follows the
// window only after a swap has the window's size for the next. (On X11 the
// first swap itself presents black in that case: x11/first_frame.)
bool firstFrameDrawn = false;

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

}  // namespace

bool redrawsFirstFrame(bool drawnBefore, WindowSize created, WindowSize reported)
{
    return !drawnBefore && created != reported;
}

void onDisplay()
{
    const bool drawnBefore = firstFrameDrawn;
    firstFrameDrawn = true;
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

    glutSwapBuffers();

    if (redrawsFirstFrame(drawnBefore, createdSize(), {viewerState.windowWidth, viewerState.windowHeight})) {
        glutPostRedisplay();
    }
}

}  // namespace tintpair
