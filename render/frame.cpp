#include "render/frame.h"

#include <GL/glut.h>

#include "app/viewer_state.h"
#include "render/text.h"

namespace {

struct Point {
    float x;
    float y;
};

struct Triangle {
    float red;
    float green;
    float blue;
    Point vertices[3];
};

// Yellow pointing right, cyan pointing left; they overlap around (0.5, 0.5).
constexpr Triangle kLeftTriangle = {1.0F, 1.0F, 0.0F, {{0.7F, 0.5F}, {0.1F, 0.9F}, {0.1F, 0.1F}}};
constexpr Triangle kRightTriangle = {0.0F, 1.0F, 1.0F, {{0.9F, 0.9F}, {0.3F, 0.5F}, {0.9F, 0.1F}}};

constexpr const char* kFirstMarker = "First";
constexpr Point kLeftFirstMarkerAt = {0.25F, 0.85F};
constexpr Point kRightFirstMarkerAt = {0.65F, 0.85F};

constexpr const char* kReadoutFormat = "A = %3.2f";
constexpr Point kLeftReadoutAt = {0.15F, 0.95F};
constexpr Point kRightReadoutAt = {0.6F, 0.95F};

// Mesa's software renderer sizes the window's buffer when its context is
// first made current, as the window is created, and again after each swap.
// A window manager that resizes the window as it maps it (maximizing,
// tiling) does so before the first swap, so the first frame would land in a
// buffer of the created size and show as a small picture in a corner of the
// window. That frame is black instead; every later frame follows the window.
bool firstFrameDrawn = false;
bool firstBufferKeepsCreatedSize = false;

void drawTriangle(const Triangle& triangle, float alpha)
{
    glBegin(GL_TRIANGLES);
    glColor4f(triangle.red, triangle.green, triangle.blue, alpha);
    for (const Point& vertex : triangle.vertices) {
        glVertex3f(vertex.x, vertex.y, 0.0F);
    }
    glEnd();
}

// Each draws its triangle with its current alpha and leaves that colour current.
void drawLeftTriangle()
{
    drawTriangle(kLeftTriangle, viewerState.leftAlpha);
}

void drawRightTriangle()
{
    drawTriangle(kRightTriangle, viewerState.rightAlpha);
}

bool sameSize(WindowSize a, WindowSize b)
{
    return a.width == b.width && a.height == b.height;
}

// As the toolkit created the window: glutInitWindowSize's size, or the one
// -geometry gave.
WindowSize createdSize()
{
    return {glutGet(GLUT_INIT_WINDOW_WIDTH), glutGet(GLUT_INIT_WINDOW_HEIGHT)};
}

}  // namespace

void setFirstBufferKeepsCreatedSize(bool keeps)
{
    firstBufferKeepsCreatedSize = keeps;
}

bool blacksOutFirstFrame(bool drawnBefore, WindowSize created, WindowSize now)
{
    return !drawnBefore && !sameSize(created, now);
}

bool redrawsFirstFrame(bool drawnBefore, WindowSize created, WindowSize reported)
{
    return !drawnBefore && !sameSize(created, reported);
}

void onDisplay()
{
    const bool drawnBefore = firstFrameDrawn;
    firstFrameDrawn = true;
    glClear(GL_COLOR_BUFFER_BIT);

    // The marker takes the colour of the triangle just drawn, under the
    // current blend pair, so it fades and blends with that triangle.
    if (viewerState.leftFirst != 0) {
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

    // The window's size as the server has it just before the swap (a round
    // trip, once a run), which may be ahead of the size last reported.
    if (firstBufferKeepsCreatedSize && !drawnBefore &&
        blacksOutFirstFrame(drawnBefore, createdSize(), {glutGet(GLUT_WINDOW_WIDTH), glutGet(GLUT_WINDOW_HEIGHT)})) {
        glClear(GL_COLOR_BUFFER_BIT);
        glutSwapBuffers();
        glutPostRedisplay();
        return;
    }
    glutSwapBuffers();

    if (redrawsFirstFrame(drawnBefore, createdSize(), {viewerState.windowWidth, viewerState.windowHeight})) {
        glutPostRedisplay();
    }
}
