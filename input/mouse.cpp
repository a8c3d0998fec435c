#include "input/mouse.h"

#include <GL/glut.h>

#include "core/viewer_state.h"

namespace tintpair {

float clampAlpha(float value)
{
    // Written so that NaN fails the first test.
    if (!(value >= 0.0F)) {
        return 0.0F;
    }
    if (value > 1.0F) {
        return 1.0F;
    }
    return value;
}

float alphaFromPointer(int y, int windowHeight)
{
    const int height = windowHeight > 0 ? windowHeight : 1;
    return clampAlpha(static_cast<float>(1.0 - static_cast<double>(y) / static_cast<double>(height)));
}

bool dragTargetsLeft(float anchorX, int windowWidth)
{
    const int half = windowWidth / 2;
    return anchorX < static_cast<float>(half);
}

void applyDrag(ViewerState& state, int y)
{
    float& target = dragTargetsLeft(state.anchorX, state.windowWidth) ? state.leftAlpha : state.rightAlpha;
    target = alphaFromPointer(y, state.windowHeight);
}

void onMouse(int /*button*/, int /*state*/, int x, int /*y*/)
{
    // Press or release, any button: the side is fixed here, the value comes
    // with the next motion.
    viewerState.anchorX = static_cast<float>(x);
}

void onMotion(int /*x*/, int y)
{
    applyDrag(viewerState, y);
    glutPostRedisplay();
}

}  // namespace tintpair
