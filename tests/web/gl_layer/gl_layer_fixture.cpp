// Draws, through the page's small OpenGL 1.1 layer (web/gl_immediate.cpp),
// what the program relies on but does not itself show: flat shading takes
// each primitive's last vertex colour, and the model-view matrix applies to
// a vertex before the projection does. tests/web/gl_layer.test.mjs reads
// the picture back.

#include <GL/gl.h>
#include <GL/glu.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

namespace {

// The projection maps the scene's [0, 4] by [0, 4] onto the canvas: a scale
// of 1/2 and a shift, so a translation means something else before it than
// after it.
constexpr double kSceneSide = 4.0;

struct Colour {
    float r;
    float g;
    float b;
};

constexpr Colour kRed{1.0F, 0.0F, 0.0F};
constexpr Colour kGreen{0.0F, 1.0F, 0.0F};
constexpr Colour kBlue{0.0F, 0.0F, 1.0F};
constexpr Colour kWhite{1.0F, 1.0F, 1.0F};

void vertex(Colour c, float x, float y)
{
    glColor4f(c.r, c.g, c.b, 1.0F);
    glVertex3f(x, y, 0.0F);
}

// Two triangles in one primitive, lower left: the first ends on blue, the
// second on green, and each must be drawn whole in that colour.
void drawFlatTriangles()
{
    glBegin(GL_TRIANGLES);
    vertex(kRed, 0.2F, 0.2F);
    vertex(kGreen, 1.8F, 0.2F);
    vertex(kBlue, 0.2F, 1.8F);
    vertex(kBlue, 1.8F, 0.4F);
    vertex(kRed, 1.8F, 1.8F);
    vertex(kGreen, 0.4F, 1.8F);
    glEnd();
}

// A square at [0.2, 1.8] moved by (2, 2) in the model-view matrix: in the
// upper right quarter when the model-view applies first, off the canvas
// when the projection does.
void drawMovedSquare()
{
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glTranslatef(2.0F, 2.0F, 0.0F);
    glBegin(GL_TRIANGLES);
    vertex(kWhite, 0.2F, 0.2F);
    vertex(kWhite, 1.8F, 0.2F);
    vertex(kWhite, 1.8F, 1.8F);
    vertex(kWhite, 0.2F, 0.2F);
    vertex(kWhite, 1.8F, 1.8F);
    vertex(kWhite, 0.2F, 1.8F);
    glEnd();
    glPopMatrix();
}

}  // namespace

int main()
{
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.alpha = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.preserveDrawingBuffer = EM_TRUE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context("#canvas", &attributes);
    if (context <= 0 || emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        emscripten_run_script("document.body.dataset.state = 'no WebGL'");
        return 1;
    }
    int width = 0;
    int height = 0;
    emscripten_get_canvas_element_size("#canvas", &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0.0F, 0.0F, 0.0F, 1.0F);
    glClear(GL_COLOR_BUFFER_BIT);

    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0.0, kSceneSide, 0.0, kSceneSide);
    glShadeModel(GL_FLAT);
    drawFlatTriangles();
    drawMovedSquare();

    emscripten_run_script("document.body.dataset.state = 'drawn'");
    return 0;
}
