#include <GL/glut.h>

#include "app/blend_pairs.h"
#include "app/desktop_scale.h"
#include "app/help_text.h"
#include "app/start_size.h"
#include "app/std_streams.h"
#include "app/viewer_state.h"
#include "app/window_buffer.h"
#include "app/window_identity.h"
#include "input/keyboard.h"
#include "input/mouse.h"
#include "render/frame.h"
#include "render/view_mapping.h"

int main(int argc, char** argv)
{
    // Before the toolkit opens its X connection, which must not land on a
    // closed standard descriptor.
    prepareStandardStreams();

    // The toolkit takes its own options (-display, -geometry, ...); the
    // program has none, so anything else is left alone.
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    // As large on the screen as its neighbours, whatever the desktop's scale.
    const int startSize = startWindowSize(desktopDotsPerInch());
    glutInitWindowSize(startSize, startSize);
    identifyWindow();
    glutCreateWindow(kWindowTitle);
    setFirstBufferKeepsCreatedSize(bufferKeepsCreatedSize());

    glEnable(GL_BLEND);
    glBlendFunc(kStartBlendPair.source, kStartBlendPair.destination);
    glShadeModel(GL_FLAT);
    glClearColor(0.0F, 0.0F, 0.0F, 0.0F);

    glutReshapeFunc(onReshape);
    glutKeyboardFunc(onKeyboard);
    glutMouseFunc(onMouse);
    glutMotionFunc(onMotion);
    glutDisplayFunc(onDisplay);

    printHelp();
    glutMainLoop();
    return 0;
}
