// Baseline: the cheapest window the toolkit can show. It starts up the way
// tintpair does (same display mode, size and title length), then only clears
// and swaps. A drag asks for a frame, so the motion figures compare like with
// like.
#include <GL/freeglut.h>

#include "bench/titles.h"

namespace {

constexpr int kInitialWindowSize = 300;

void onDisplay()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glutSwapBuffers();
}

void onMotion(int /*x*/, int /*y*/)
{
    glutPostRedisplay();
}

}  // namespace

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE);
    glutInitWindowSize(kInitialWindowSize, kInitialWindowSize);
    glutCreateWindow(kBareWindowTitle);

    glClearColor(0.0F, 0.0F, 0.0F, 0.0F);

    glutMotionFunc(onMotion);
    glutDisplayFunc(onDisplay);
    glutMainLoop();
    return 0;
}
