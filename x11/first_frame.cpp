#include "x11/first_frame.h"

#include <GL/glut.h>
#include <GL/glx.h>
#include <dlfcn.h>

namespace tintpair {

namespace {

bool watching = false;
bool swappedBefore = false;

}  // namespace

bool blacksOutFirstSwap(bool swappedBefore, WindowSize created, WindowSize now)
{
    return !swappedBefore && created != now;
}

void watchFirstSwap()
{
    watching = true;
}

}  // namespace tintpair

// Seen by the toolkit in place of the GLX library's, which it forwards to.
// The window's size is asked of the server just before the first swap (one
// round trip a run), so a resize that came after the frame was begun counts.
void glXSwapBuffers(Display* dpy, GLXDrawable drawable)
{
    using Swap = void (*)(Display*, GLXDrawable);
    static const auto next = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "glXSwapBuffers"));
    if (next == nullptr) {
        return;
    }
    const bool first = tintpair::watching && !tintpair::swappedBefore;
    tintpair::swappedBefore = true;
    XWindowAttributes attributes{};
    // As the toolkit created the window: glutInitWindowSize's size, or the
    // one -geometry gave.
    if (first && XGetWindowAttributes(dpy, drawable, &attributes) != 0 &&
        tintpair::blacksOutFirstSwap(false, {glutGet(GLUT_INIT_WINDOW_WIDTH), glutGet(GLUT_INIT_WINDOW_HEIGHT)},
                                     {attributes.width, attributes.height})) {
        GLfloat clearColour[4] = {};
        glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
        glClearColor(0.0F, 0.0F, 0.0F, 0.0F);
        glClear(GL_COLOR_BUFFER_BIT);
        glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
        next(dpy, drawable);
        glutPostRedisplay();
        return;
    }
    next(dpy, drawable);
}
