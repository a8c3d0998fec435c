#include <GL/glut.h>

#include "core/desktop_scale.h"
#include "core/help_text.h"
#include "core/scene.h"
#include "core/start_size.h"
#include "core/std_streams.h"
#include "core/viewer_state.h"
#include "core/window_menu_keys.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "render/frame.h"
#include "render/view_mapping.h"

int main(int argc, char** argv)
{
    // Before the toolkit opens its X connection, which must not land on a
    // closed standard descriptor.
    tintpair::prepareStandardStreams();

    // The toolkit takes its own options (-display, -geometry, ...); the
    // program has none, so anything else is left alone.
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    // As large on the screen as its neighbours, whatever the desktop's scale.
    const int startSize = tintpair::startWindowSize(tintpair::desktopDotsPerInch());
    glutInitWindowSize(startSize, startSize);
    glutCreateWindow(tintpair::kWindowTitle);
    tintpair::keepKeysFromWindowMenu();

    // The start state, as the shared state has it: the start pair, black.
    const tintpair::ViewerState& start = tintpair::viewerState;
    glEnable(GL_BLEND);
    glBlendFunc(start.blend.sourceRgb, start.blend.destinationRgb);
    glShadeModel(GL_FLAT);
    glClearColor(start.colours.background.red, start.colours.background.green, start.colours.background.blue,
                 tintpair::kBackgroundAlpha);

    glutReshapeFunc(tintpair::onReshape);
    glutKeyboardFunc(tintpair::onKeyboard);
    glutMouseFunc(tintpair::onMouse);
    glutMotionFunc(tintpair::onMotion);
    glutDisplayFunc(tintpair::onDisplay);

    tintpair::printHelp();
    glutMainLoop();
    return 0;
}
