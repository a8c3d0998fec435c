// Baseline: the cheapest window the toolkit can show. It starts up the way
// tintpair does (same display mode, size and title length), then only clears
// and swaps. A drag asks for a frame, so the motion figures compare like with
// like.
#include <GL/freeglut.h>

namespace {

constexpr int kInitialWindowSize = 300;

// As long as tintpair's title, so the window manager and the server do the
// same work for it.
constexpr char kWindowTitle[] = "bench  bare window baseline: clear and swap only; a drag asks for a frame";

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
    glutCreateWindow(kWindowTitle);

    glClearColor(0.0F, 0.0F, 0.0F, 0.0F);

    glutMotionFunc(onMotion);
    glutDisplayFunc(onDisplay);
    glutMainLoop();
    return 0;
}
