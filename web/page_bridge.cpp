// What the page asks of the running program: whether a key is one the
// program acts on (the page then keeps it from the browser), the alphas its
// sliders set, and the blend state, colours and alpha channel its workbench
// sets. Each goes through the program's own state, then into the GL
// context, then a frame. What the page shows after the frame is in
// page_state.cpp.

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glut.h>

#include "core/blend_state.h"
#include "core/viewer_state.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "lesson/factors.h"

namespace {

using tintpair::viewerState;

float unit(float value)
{
    return value < 0.0F ? 0.0F : (value > 1.0F ? 1.0F : value);
}

void applyBlend(const tintpair::BlendState& blend)
{
    glBlendEquation(blend.equation);
    if (blend.sourceAlpha == blend.sourceRgb && blend.destinationAlpha == blend.destinationRgb) {
        glBlendFunc(blend.sourceRgb, blend.destinationRgb);
    } else {
        glBlendFuncSeparate(blend.sourceRgb, blend.destinationRgb, blend.sourceAlpha, blend.destinationAlpha);
    }
}

}  // namespace

extern "C" int tintpairIsProgramKey(int key)
{
    if (key < 0 || key > 255) {
        return 0;
    }
    return tintpair::commandForKey(static_cast<unsigned char>(key)).action == tintpair::KeyAction::None ? 0 : 1;
}

// A slider's alpha: left when left is non-zero. The same state and rule as a
// drag, then a frame.
extern "C" void tintpairSetAlpha(int left, float value)
{
    (left != 0 ? viewerState.leftAlpha : viewerState.rightAlpha) = tintpair::clampAlpha(value);
    glutPostRedisplay();
}

// The factors and the equation, if WebGL takes them (minmax: whether the
// browser has EXT_blend_minmax): "" then, else why not, and nothing changes.
extern "C" const char* tintpairSetBlend(unsigned sourceRgb, unsigned destinationRgb, unsigned sourceAlpha,
                                        unsigned destinationAlpha, unsigned equation, int minmax)
{
    tintpair::BlendState blend = viewerState.blend;
    blend.sourceRgb = sourceRgb;
    blend.destinationRgb = destinationRgb;
    blend.sourceAlpha = sourceAlpha;
    blend.destinationAlpha = destinationAlpha;
    blend.equation = equation;
    const char* refused = tintpair::lesson::refusal(blend, minmax != 0);
    if (refused != nullptr) {
        return refused;
    }
    viewerState.blend = blend;
    applyBlend(blend);
    glutPostRedisplay();
    return "";
}

// A triangle's colour (which 0: left, 1: right), the background's (2), or
// glBlendColor's constant colour and alpha (3), each within [0, 1].
extern "C" void tintpairSetColour(int which, float red, float green, float blue, float alpha)
{
    const tintpair::Colour colour{unit(red), unit(green), unit(blue)};
    tintpair::SceneColours& colours = viewerState.colours;
    tintpair::BlendState& blend = viewerState.blend;
    if (which == 0) {
        colours.left = colour;
    } else if (which == 1) {
        colours.right = colour;
    } else if (which == 2) {
        colours.background = colour;
        glClearColor(colour.red, colour.green, colour.blue, tintpair::kBackgroundAlpha);
    } else {
        blend.constantRed = colour.red;
        blend.constantGreen = colour.green;
        blend.constantBlue = colour.blue;
        blend.constantAlpha = unit(alpha);
        glBlendColor(blend.constantRed, blend.constantGreen, blend.constantBlue, blend.constantAlpha);
    }
    glutPostRedisplay();
}

// Whether the window stores alpha, as the page's GLUT has just made it:
// the picture is then drawn into an RGBA buffer (web/glut/alpha_channel.js),
// whose alpha the page shows beside it.
extern "C" void tintpairSetWindowAlpha(int on)
{
    viewerState.windowAlpha = on != 0;
    glutPostRedisplay();
}

// What a link, Reset or Start again brings back besides the workbench's
// state: the order and both alphas, the alphas through the same clamp as a
// drag; then a frame. Nothing is printed: no key was pressed.
extern "C" void tintpairRestoreState(int leftFirst, float leftAlpha, float rightAlpha)
{
    viewerState.leftFirst = leftFirst != 0;
    viewerState.leftAlpha = tintpair::clampAlpha(leftAlpha);
    viewerState.rightAlpha = tintpair::clampAlpha(rightAlpha);
    glutPostRedisplay();
}

// The labels' strokes as wide, in pixels, as the picture is large beside
// the window's start size: readable from the back of a room on a projector,
// one pixel wide at the start size as in the program's own window. Called
// after each reshape.
extern "C" void tintpairFitStrokes(int width, int height)
{
    const int side = width < height ? width : height;
    glLineWidth(static_cast<float>(side) / static_cast<float>(tintpair::kInitialWindowSize));
}
