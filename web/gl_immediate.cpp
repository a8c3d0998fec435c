// The few OpenGL 1.1 calls the program makes that WebGL lacks: immediate-mode
// primitives, the current colour, flat shading, the matrix stacks and
// gluOrtho2D, drawn with one small shader. Everything else the program calls
// (clear, viewport, blending) WebGL has as it is.
//
// Primitives are drawn in batches: those given one after another, of one
// kind and with no state change between them, go to WebGL as one draw, in
// the order given, so the picture is the same. A label's strokes are then
// one draw instead of one each, and in a browser each draw's calls cost far
// more than its drawing. A batch is drawn before anything that could change
// what it draws or show it (tintpairFlushPrimitives, which the page's state
// calls and its frames make first), and in any case before the browser next
// paints.
//
// emscripten's own legacy GL emulation covers far more, at some 100 KiB of
// script to load and run before the first frame, and it loses a colour given
// once before a primitive's vertices.

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glu.h>

#include <emscripten/emscripten.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "web/gl_program.h"
#include "web/gl_wide_lines.h"

namespace {

using tintpair::kColourIndex;
using tintpair::kPositionIndex;
using tintpair::Vertex;

// GL's own minimum depths are 32 for the model-view stack and 2 for the
// projection stack; the program needs 2.
constexpr std::size_t kStackDepth = 32;
// Far more than the program's largest primitive (a stroke of a few dozen
// points); vertices beyond it are dropped.
constexpr std::size_t kMaxVertices = 1024;
// A line strip is drawn as separate lines, twice the vertices, so strips
// can share a draw; a batch holds a frame's labels several times over.
constexpr std::size_t kMaxBatchVertices = 8 * kMaxVertices;

constexpr GLenum kNotInside = 0xFFFFU;

using Matrix = std::array<float, 16>;  // column-major, as GL's

constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct MatrixStack {
    std::array<Matrix, kStackDepth> matrices{kIdentity};
    std::size_t top = 0;
};

struct ImmediateState {
    MatrixStack modelView;
    MatrixStack projection;
    MatrixStack* current = &modelView;
    std::array<float, 4> colour{1.0F, 1.0F, 1.0F, 1.0F};
    bool flat = false;
    // As GL rounds it, for lines drawn without antialiasing: 1 and up.
    float lineWidth = 1.0F;

    GLenum mode = kNotInside;
    // The matrices current at glBegin, as one: GL allows no change to them
    // before glEnd.
    Matrix transform = kIdentity;

    GLuint buffer = 0;
    // The primitives waiting to be drawn, all of this mode.
    GLenum batchMode = GL_TRIANGLES;
    bool flushScheduled = false;
};

ImmediateState state;
// Apart from the state, so they start as zeros and take no room in the
// module's data. Positions are stored transformed: the shader does nothing
// but pass them on.
std::array<Vertex, kMaxVertices> vertices;
std::size_t vertexCount = 0;
std::array<Vertex, kMaxBatchVertices> batch;
std::size_t batchCount = 0;

Matrix& currentMatrix()
{
    return state.current->matrices.at(state.current->top);
}

Matrix multiply(const Matrix& a, const Matrix& b)
{
    Matrix product{};
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0F;
            for (int k = 0; k < 4; ++k) {
                sum += a.at(k * 4 + row) * b.at(column * 4 + k);
            }
            product.at(column * 4 + row) = sum;
        }
    }
    return product;
}

std::array<float, 4> transformed(const Matrix& m, const std::array<float, 4>& p)
{
    std::array<float, 4> out{};
    for (std::size_t row = 0; row < 4; ++row) {
        out.at(row) = m.at(row) * p[0] + m.at(4 + row) * p[1] + m.at(8 + row) * p[2] + m.at(12 + row) * p[3];
    }
    return out;
}

// Line strips wider than a pixel are drawn as triangles.
bool wide(GLenum mode)
{
    return mode == GL_LINE_STRIP && state.lineWidth > 1.0F;
}

// The mode a primitive is drawn in as part of a batch: line strips as
// separate lines, or as triangles when wide.
GLenum batchModeFor(GLenum mode)
{
    return mode == GL_TRIANGLES || wide(mode) ? GL_TRIANGLES : GL_LINES;
}

// The viewport's size, which a line's width in pixels needs.
tintpair::PixelScale viewportPixels()
{
    std::array<GLint, 4> viewport{};
    glGetIntegerv(GL_VIEWPORT, viewport.data());
    return {static_cast<float>(viewport[2]), static_cast<float>(viewport[3])};
}

// The primitive as independent ones at the batch's end; flat shaded, each
// in the colour of its last vertex, as GL's flat shading gives them.
void appendToBatch(GLenum mode, bool flat)
{
    const std::size_t count = vertexCount;
    if (wide(mode)) {
        batchCount += tintpair::wideStrip(vertices.data(), count, state.lineWidth, viewportPixels(), flat,
                                          batch.data() + batchCount);
        return;
    }
    const auto emit = [&](std::size_t vertex, std::size_t provoking) {
        Vertex v = vertices.at(vertex);
        if (flat) {
            v.colour = vertices.at(provoking).colour;
        }
        batch.at(batchCount++) = v;
    };
    if (mode == GL_TRIANGLES) {
        for (std::size_t i = 0; i + 2 < count; i += 3) {
            emit(i, i + 2);
            emit(i + 1, i + 2);
            emit(i + 2, i + 2);
        }
    } else {  // GL_LINE_STRIP: each segment in its second vertex's colour
        for (std::size_t i = 0; i + 1 < count; ++i) {
            emit(i, i + 1);
            emit(i + 1, i + 1);
        }
    }
}

// The most vertices a primitive of this many adds to a batch.
std::size_t batchVerticesFor(GLenum mode, std::size_t count)
{
    if (wide(mode)) {
        return tintpair::wideStripVertices(count);
    }
    return mode == GL_TRIANGLES ? count - count % 3 : (count < 2 ? 0 : 2 * (count - 1));
}

void drawBatch()
{
    if (batchCount == 0) {
        return;
    }
    const std::size_t count = batchCount;
    batchCount = 0;
    const GLuint program = tintpair::preparedProgram();
    if (state.buffer == 0 && program != 0) {
        glGenBuffers(1, &state.buffer);
    }
    glUseProgram(program);
    glBindBuffer(GL_ARRAY_BUFFER, state.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), batch.data(), GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(kPositionIndex);
    glVertexAttribPointer(kPositionIndex, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(kColourIndex);
    // The colour follows the position in each vertex.
    glVertexAttribPointer(
        kColourIndex, 4, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<const void*>(offsetof(Vertex, colour)));  // NOLINT(performance-no-int-to-ptr)
    glDrawArrays(state.batchMode, 0, static_cast<GLsizei>(count));
    // Sent on at once: a browser's GPU process can start on it while the
    // page goes on with its frame.
    glFlush();
}

// A wide strip's triangles may overlap where it turns: drawn alone, each
// pixel once, as a strip one pixel wide is, through the stencil buffer (the
// page's window has one for this): a pixel this strip has drawn holds its
// number there and is not drawn again. Numbers go round from 1 to 255; the
// stencil is cleared when they start again. Straight to WebGL: the page's
// own state calls would draw the batch first, which is this.
EM_JS(void, stencilOnce, (int strip), {
    var gl = GLctx;
    if (strip == 1) {
        gl.clear(gl.STENCIL_BUFFER_BIT);
    }
    gl.enable(gl.STENCIL_TEST);
    gl.stencilFunc(gl.NOTEQUAL, strip, 0xFF);
    gl.stencilOp(gl.KEEP, gl.KEEP, gl.REPLACE);
});
EM_JS(void, stencilOff, (), { GLctx.disable(GLctx.STENCIL_TEST); });

constexpr int kStencilNumbers = 255;

void drawWideStrip()
{
    static int strip = 0;
    strip = strip % kStencilNumbers + 1;
    stencilOnce(strip);
    drawBatch();
    stencilOff();
}

// Whatever the caller does next, the batch is drawn before the browser
// shows the canvas: at the end of the current task, ahead of any paint.
EM_JS(void, drawBatchSoon, (), { queueMicrotask(function() { _tintpairFlushPrimitives(); }); });

void addVertex(float x, float y, float z)
{
    if (state.mode == kNotInside || vertexCount >= kMaxVertices) {
        return;
    }
    vertices.at(vertexCount++) = Vertex{transformed(state.transform, {x, y, z, 1.0F}), state.colour};
}

// The primitives the program draws: its triangles and the stroke font's
// line strips. Others are not drawn.
bool drawable(GLenum mode)
{
    return mode == GL_TRIANGLES || mode == GL_LINE_STRIP;
}

}  // namespace

void glBegin(GLenum mode)
{
    state.mode = mode;
    state.transform =
        multiply(state.projection.matrices.at(state.projection.top), state.modelView.matrices.at(state.modelView.top));
    vertexCount = 0;
}

void glEnd()
{
    const GLenum mode = state.mode;
    state.mode = kNotInside;
    if (!drawable(mode)) {
        return;
    }
    const std::size_t adds = batchVerticesFor(mode, vertexCount);
    if (adds == 0) {
        return;
    }
    if (batchModeFor(mode) != state.batchMode || batchCount + adds > batch.size() || wide(mode)) {
        drawBatch();
    }
    state.batchMode = batchModeFor(mode);
    appendToBatch(mode, state.flat);
    if (wide(mode)) {
        drawWideStrip();
        return;
    }
    if (!state.flushScheduled) {
        state.flushScheduled = true;
        drawBatchSoon();
    }
}

void glVertex2f(GLfloat x, GLfloat y)
{
    addVertex(x, y, 0.0F);
}

void glVertex3f(GLfloat x, GLfloat y, GLfloat z)
{
    addVertex(x, y, z);
}

void glColor4f(GLfloat red, GLfloat green, GLfloat blue, GLfloat alpha)
{
    const auto unit = [](GLfloat v) { return v < 0.0F ? 0.0F : (v > 1.0F ? 1.0F : v); };
    state.colour = {unit(red), unit(green), unit(blue), unit(alpha)};
}

// GL's rule for lines without antialiasing: the width rounded, at least 1.
// WebGL's own lines are one pixel wide in most browsers, so wider ones are
// drawn here (web/gl_wide_lines.cpp).
void glLineWidth(GLfloat width)
{
    drawBatch();
    state.lineWidth = std::fmax(1.0F, std::round(width));
}

void glShadeModel(GLenum mode)
{
    state.flat = mode == GL_FLAT;
}

void glMatrixMode(GLenum mode)
{
    // The window's first reshape sets the projection before anything is
    // drawn: the program is made then, ahead of the first clear.
    static_cast<void>(tintpair::preparedProgram());
    // Only these two stacks exist here; a texture matrix is never used.
    if (mode == GL_PROJECTION) {
        state.current = &state.projection;
    } else if (mode == GL_MODELVIEW) {
        state.current = &state.modelView;
    }
}

void glLoadIdentity()
{
    currentMatrix() = kIdentity;
}

void glPushMatrix()
{
    // A full stack is an error in GL, which leaves the stack as it is.
    if (state.current->top + 1 < kStackDepth) {
        state.current->matrices.at(state.current->top + 1) = currentMatrix();
        ++state.current->top;
    }
}

void glPopMatrix()
{
    if (state.current->top > 0) {
        --state.current->top;
    }
}

void glTranslatef(GLfloat x, GLfloat y, GLfloat z)
{
    Matrix translation = kIdentity;
    translation[12] = x;
    translation[13] = y;
    translation[14] = z;
    currentMatrix() = multiply(currentMatrix(), translation);
}

void glScalef(GLfloat x, GLfloat y, GLfloat z)
{
    Matrix scale = kIdentity;
    scale[0] = x;
    scale[5] = y;
    scale[10] = z;
    currentMatrix() = multiply(currentMatrix(), scale);
}

void gluOrtho2D(GLdouble left, GLdouble right, GLdouble bottom, GLdouble top)
{
    // glOrtho with near -1 and far 1, as GLU defines it.
    Matrix ortho = kIdentity;
    ortho[0] = static_cast<float>(2.0 / (right - left));
    ortho[5] = static_cast<float>(2.0 / (top - bottom));
    ortho[10] = -1.0F;
    ortho[12] = static_cast<float>(-(right + left) / (right - left));
    ortho[13] = static_cast<float>(-(top + bottom) / (top - bottom));
    currentMatrix() = multiply(currentMatrix(), ortho);
}

// Draws the primitives given so far: called before a state change, a clear
// or the end of a frame, and at the latest once the current task is done.
extern "C" EMSCRIPTEN_KEEPALIVE void tintpairFlushPrimitives()
{
    state.flushScheduled = false;
    drawBatch();
}

// A lost WebGL context takes the layer's program and buffer with it. Once the
// context is back the page calls this, and the next primitive makes them anew.
// What was waiting to be drawn went with the old picture.
extern "C" void tintpairForgetGlObjects()
{
    tintpair::forgetProgram();
    state.buffer = 0;
    batchCount = 0;
}
