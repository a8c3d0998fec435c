// Baseline: the bare window plus one blended, flat-shaded triangle, with the
// same fixed GL state tintpair sets at start. It keeps the default projection
// and viewport, so it needs neither GLU nor a reshape handler; the difference
// to tintpair is the second triangle, the labels and what they pull in.
#include <GL/freeglut.h>

#include "bench/titles.h"

namespace {

constexpr int kInitialWindowSize = 300;

void onDisplay()
{
    glClear(GL_COLOR_BUFFER_BIT);

    // tintpair's left triangle, in the default [-1, 1] view.
    glBegin(GL_TRIANGLES);
    glColor4f(1.0F, 1.0F, 0.0F, 0.5F);
    glVertex3f(0.4F, 0.0F, 0.0F);
    glVertex3f(-0.8F, 0.8F, 0.0F);
    glVertex3f(-0.8F, -0.8F, 0.0F);
    glEnd();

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
    glutCreateWindow(kTriangleWindowTitle);

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glShadeModel(GL_FLAT);
    glClearColor(0.0F, 0.0F, 0.0F, 0.0F);

    glutMotionFunc(onMotion);
    glutDisplayFunc(onDisplay);
    glutMainLoop();
    return 0;
}
