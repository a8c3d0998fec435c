// The few OpenGL 1.1 calls the program makes that WebGL lacks: immediate-mode
// primitives, the current colour, flat shading, the matrix stacks and
// gluOrtho2D, drawn with two small shaders. Everything else the program calls
// (clear, viewport, blending) WebGL has as it is.
//
// emscripten's own legacy GL emulation covers far more, at some 100 KiB of
// script to load and run before the first frame, and it loses a colour given
// once before a primitive's vertices.

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glu.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// GL's own minimum depths are 32 for the model-view stack and 2 for the
// projection stack; the program needs 2.
constexpr std::size_t kStackDepth = 32;
// Far more than the program's largest primitive (a stroke of a few dozen
// points); vertices beyond it are dropped.
constexpr std::size_t kMaxVertices = 1024;
// A flat-shaded line strip is drawn as separate lines: twice the vertices.
constexpr std::size_t kMaxDrawnVertices = 2 * kMaxVertices;

constexpr GLenum kNotInside = 0xFFFFU;

// Fixed before linking, so nothing has to ask the linked program where its
// attributes are: in a browser such a question waits for the GPU to finish
// linking, which holds up the first frame.
constexpr GLuint kPositionIndex = 0;
constexpr GLuint kColourIndex = 1;
// The shader status is checked once the first frame is out, for the same
// reason: two animation frames on, as the first may be the one that shows
// the first picture. A failed link draws nothing meanwhile.
constexpr int kNextAnimationFrame = -1;
constexpr std::size_t kLogSize = 512;

using Matrix = std::array<float, 16>;  // column-major, as GL's

constexpr Matrix kIdentity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

struct Vertex {
    std::array<float, 4> position;
    std::array<float, 4> colour;
};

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

    GLenum mode = kNotInside;

    GLuint buffer = 0;
    bool colourArray = false;
};

// A shader program and its shaders; the colour's uniform where it has one.
struct Program {
    GLuint program = 0;
    GLuint vertexShader = 0;
    GLuint fragmentShader = 0;
    GLint colourLocation = -1;
};

ImmediateState state;
// For smooth shading, then for flat. The program draws flat only: each
// primitive in one colour, a uniform, which a software GL compiles in
// less time than a colour interpolated across the primitive (a few
// milliseconds at the first draw).
std::array<Program, 2> programs;
// Apart from the state, so they start as zeros and take no room in the
// module's data. Positions are stored transformed: the shader does nothing
// but pass them on.
std::array<Vertex, kMaxVertices> vertices;
std::size_t vertexCount = 0;
std::array<Vertex, kMaxDrawnVertices> drawn;

const char* const kSmoothVertexShader =
    "attribute vec4 position;\n"
    "attribute vec4 colour;\n"
    "varying vec4 shade;\n"
    "void main() {\n"
    "  gl_Position = position;\n"
    "  shade = colour;\n"
    "}\n";

const char* const kSmoothFragmentShader =
    "precision mediump float;\n"
    "varying vec4 shade;\n"
    "void main() {\n"
    "  gl_FragColor = shade;\n"
    "}\n";

const char* const kFlatVertexShader =
    "attribute vec4 position;\n"
    "void main() {\n"
    "  gl_Position = position;\n"
    "}\n";

const char* const kFlatFragmentShader =
    "precision mediump float;\n"
    "uniform vec4 colour;\n"
    "void main() {\n"
    "  gl_FragColor = colour;\n"
    "}\n";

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

// Tells the page why the program stops, to say in place of the picture.
EM_JS(void, reportShaderFailure, (const char* log), {
    if (Module["onStartFailure"])
        Module["onStartFailure"]("shaders", UTF8ToString(log));
});

GLuint compile(GLenum type, const char* source)
{
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    return shader;
}

// What failed, and the GL's log of it.
struct ShaderFailure {
    const char* what = nullptr;
    std::array<char, kLogSize> log{};
};

bool failed(const Program& program, ShaderFailure& failure)
{
    GLint ok = GL_FALSE;
    const std::array<GLuint, 2> shaders{program.vertexShader, program.fragmentShader};
    const std::array<const char*, 2> names{"vertex shader", "fragment shader"};
    for (std::size_t i = 0; i < shaders.size(); ++i) {
        glGetShaderiv(shaders.at(i), GL_COMPILE_STATUS, &ok);
        if (ok != GL_TRUE) {
            failure.what = names.at(i);
            glGetShaderInfoLog(shaders.at(i), static_cast<GLsizei>(failure.log.size()), nullptr, failure.log.data());
            return true;
        }
    }
    glGetProgramiv(program.program, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        failure.what = "link";
        glGetProgramInfoLog(program.program, static_cast<GLsizei>(failure.log.size()), nullptr, failure.log.data());
        return true;
    }
    return false;
}

bool anyFailed(ShaderFailure& failure)
{
    for (const Program& program : programs) {
        if (program.program != 0 && failed(program, failure)) {
            return true;
        }
    }
    return false;
}

void checkProgram(void* /*unused*/)
{
    // A lost context answers every query with a failure; that is not the
    // shaders' fault.
    ShaderFailure failure;
    if (emscripten_is_webgl_context_lost(emscripten_webgl_get_current_context()) != 0 || !anyFailed(failure)) {
        return;
    }
    // The log's own line ends would split the page's one line.
    for (char& c : failure.log) {
        if (c == '\n' || c == '\r') {
            c = ' ';
        }
    }
    for (std::size_t end = std::strlen(failure.log.data()); end > 0 && failure.log.at(end - 1) == ' '; --end) {
        failure.log.at(end - 1) = '\0';
    }
    std::array<char, kLogSize + 64> text{};
    std::snprintf(text.data(), text.size(), "%s: %s", failure.what, failure.log.data());
    std::fprintf(stderr, "tintpair: the shaders failed: %s\n", text.data());
    reportShaderFailure(text.data());
    std::exit(EXIT_FAILURE);
}

void checkProgramSoon(void* /*unused*/)
{
    emscripten_async_call(checkProgram, nullptr, kNextAnimationFrame);
}

// Made once per context, the first before the first frame (see
// glMatrixMode). Not while the context is lost: it would give no objects,
// and the restored context gets its own.
const Program& preparedProgram(bool flat)
{
    Program& made = programs.at(flat ? 1 : 0);
    if (made.program != 0 || emscripten_is_webgl_context_lost(emscripten_webgl_get_current_context()) != 0) {
        return made;
    }
    made.program = glCreateProgram();
    made.vertexShader = compile(GL_VERTEX_SHADER, flat ? kFlatVertexShader : kSmoothVertexShader);
    made.fragmentShader = compile(GL_FRAGMENT_SHADER, flat ? kFlatFragmentShader : kSmoothFragmentShader);
    glAttachShader(made.program, made.vertexShader);
    glAttachShader(made.program, made.fragmentShader);
    glBindAttribLocation(made.program, kPositionIndex, "position");
    if (!flat) {
        glBindAttribLocation(made.program, kColourIndex, "colour");
    }
    glLinkProgram(made.program);
    // A browser may make the first use of a program wait for the GPU to
    // finish all it was sent before: used here, that is only the link, not
    // the first clear as well (a few milliseconds in Firefox).
    glUseProgram(made.program);
    // The one question to the linked program, asked after that wait.
    if (flat) {
        made.colourLocation = glGetUniformLocation(made.program, "colour");
    }
    if (state.buffer == 0) {
        glGenBuffers(1, &state.buffer);
    }
    emscripten_async_call(checkProgramSoon, nullptr, kNextAnimationFrame);
    return made;
}

std::array<float, 4> transformed(const Matrix& m, const std::array<float, 4>& p)
{
    std::array<float, 4> out{};
    for (std::size_t row = 0; row < 4; ++row) {
        out.at(row) = m.at(row) * p[0] + m.at(4 + row) * p[1] + m.at(8 + row) * p[2] + m.at(12 + row) * p[3];
    }
    return out;
}

// Independent primitives with the colour of each one's last vertex, as GL's
// flat shading gives them. Returns the mode to draw them with.
GLenum flatten(GLenum mode, std::size_t& drawnCount)
{
    std::size_t n = 0;
    const auto emit = [&](std::size_t vertex, std::size_t provoking) {
        Vertex v = vertices.at(vertex);
        v.colour = vertices.at(provoking).colour;
        drawn.at(n++) = v;
    };
    const std::size_t count = vertexCount;
    GLenum drawMode = GL_TRIANGLES;
    if (mode == GL_TRIANGLES) {
        for (std::size_t i = 0; i + 2 < count; i += 3) {
            emit(i, i + 2);
            emit(i + 1, i + 2);
            emit(i + 2, i + 2);
        }
    } else {  // GL_LINE_STRIP: each segment in its second vertex's colour
        drawMode = GL_LINES;
        for (std::size_t i = 0; i + 1 < count; ++i) {
            emit(i, i + 1);
            emit(i + 1, i + 1);
        }
    }
    drawnCount = n;
    return drawMode;
}

void addVertex(float x, float y, float z)
{
    if (state.mode == kNotInside || vertexCount >= kMaxVertices) {
        return;
    }
    // As GL does: the matrices current when the vertex is given.
    const Matrix transform =
        multiply(state.projection.matrices.at(state.projection.top), state.modelView.matrices.at(state.modelView.top));
    vertices.at(vertexCount++) = Vertex{transformed(transform, {x, y, z, 1.0F}), state.colour};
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
    vertexCount = 0;
}

void glEnd()
{
    const GLenum mode = state.mode;
    state.mode = kNotInside;
    if (vertexCount == 0 || !drawable(mode)) {
        return;
    }
    const Program& program = preparedProgram(state.flat);

    const Vertex* first = vertices.data();
    std::size_t count = vertexCount;
    GLenum drawMode = mode;
    if (state.flat) {
        drawMode = flatten(mode, count);
        first = drawn.data();
    }
    if (count == 0) {
        return;
    }

    glUseProgram(program.program);
    glBindBuffer(GL_ARRAY_BUFFER, state.buffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(count * sizeof(Vertex)), first, GL_STREAM_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(kPositionIndex);
    glVertexAttribPointer(kPositionIndex, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    if (!state.flat) {
        glEnableVertexAttribArray(kColourIndex);
        state.colourArray = true;
        // The colour follows the position in each vertex.
        glVertexAttribPointer(
            kColourIndex, 4, GL_FLOAT, GL_FALSE, stride,
            reinterpret_cast<const void*>(offsetof(Vertex, colour)));  // NOLINT(performance-no-int-to-ptr)
        glDrawArrays(drawMode, 0, static_cast<GLsizei>(count));
        return;
    }
    if (state.colourArray) {
        glDisableVertexAttribArray(kColourIndex);
        state.colourArray = false;
    }
    // Flat: one draw for each run of primitives in the same colour.
    const std::size_t size = drawMode == GL_TRIANGLES ? 3 : 2;
    for (std::size_t start = 0; start < count;) {
        std::size_t end = start + size;
        while (end < count && drawn.at(end).colour == drawn.at(start).colour) {
            end += size;
        }
        glUniform4fv(program.colourLocation, 1, drawn.at(start).colour.data());
        glDrawArrays(drawMode, static_cast<GLint>(start), static_cast<GLsizei>(end - start));
        start = end;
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

void glShadeModel(GLenum mode)
{
    state.flat = mode == GL_FLAT;
}

void glMatrixMode(GLenum mode)
{
    // The window's first reshape sets the projection before anything is
    // drawn: the program is made then, ahead of the first clear.
    static_cast<void>(preparedProgram(state.flat));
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

// A lost WebGL context takes the layer's program and buffer with it. Once the
// context is back the page calls this, and the next primitive makes them anew.
extern "C" void tintpairForgetGlObjects()
{
    programs = {};
    state.buffer = 0;
    state.colourArray = false;
}
