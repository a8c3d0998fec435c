// The GL layer's shader program: positions passed on as they are (the layer
// transforms them), each vertex's colour interpolated (the layer gives the
// vertices of a flat-shaded primitive one colour).

#define GL_GLEXT_PROTOTYPES
#include "web/gl_program.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <array>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tintpair {

namespace {

// The shader status is checked once the first frame is out, as asking
// waits for the GPU to finish linking, and what it was sent before: a
// second on, when a software GL has long done so, the question is answered
// at once; asked two animation frames on, it held the page for 130-170 ms
// in Chromium with SwiftShader. Where the context can say when the link is
// done, that is asked at each animation frame first. A failed link draws
// nothing meanwhile.
constexpr int kCheckAfterMs = 1000;
constexpr int kNextAnimationFrame = -1;
constexpr std::size_t kLogSize = 512;
// KHR_parallel_shader_compile's query: whether the link is done, answered
// without waiting for it.
constexpr GLenum kCompletionStatus = 0x91B1;

// A shader program and its shaders.
struct GlProgram {
    GLuint program = 0;
    GLuint vertexShader = 0;
    GLuint fragmentShader = 0;
};

GlProgram made;
// Whether the context can say when the link is done: the status is then
// asked only once it is, and the page never waits for the GPU's compiler
// (in a software GL, a task of a hundred milliseconds and more).
bool linkReportsDone = false;

const char* const kVertexShader =
    "attribute vec4 position;\n"
    "attribute vec4 colour;\n"
    "varying vec4 shade;\n"
    "void main() {\n"
    "  gl_Position = position;\n"
    "  shade = colour;\n"
    "}\n";

const char* const kFragmentShader =
    "precision mediump float;\n"
    "varying vec4 shade;\n"
    "void main() {\n"
    "  gl_FragColor = shade;\n"
    "}\n";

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

bool failed(const GlProgram& program, ShaderFailure& failure)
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

void checkProgram(void* /*unused*/)
{
    // A lost context answers every query with a failure; that is not the
    // shaders' fault.
    if (emscripten_is_webgl_context_lost(emscripten_webgl_get_current_context()) != 0) {
        return;
    }
    if (linkReportsDone) {
        GLint done = GL_FALSE;
        glGetProgramiv(made.program, kCompletionStatus, &done);
        if (done != GL_TRUE) {
            emscripten_async_call(checkProgram, nullptr, kNextAnimationFrame);
            return;
        }
    }
    ShaderFailure failure;
    if (!failed(made, failure)) {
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

}  // namespace

// Made before the first frame (see glMatrixMode). Not while the context is
// lost: it would give no objects, and the restored context gets its own.
GLuint preparedProgram()
{
    if (made.program != 0 || emscripten_is_webgl_context_lost(emscripten_webgl_get_current_context()) != 0) {
        return made.program;
    }
    linkReportsDone =
        emscripten_webgl_enable_extension(emscripten_webgl_get_current_context(), "KHR_parallel_shader_compile") != 0;
    made.program = glCreateProgram();
    made.vertexShader = compile(GL_VERTEX_SHADER, kVertexShader);
    made.fragmentShader = compile(GL_FRAGMENT_SHADER, kFragmentShader);
    glAttachShader(made.program, made.vertexShader);
    glAttachShader(made.program, made.fragmentShader);
    glBindAttribLocation(made.program, kPositionIndex, "position");
    glBindAttribLocation(made.program, kColourIndex, "colour");
    glLinkProgram(made.program);
    // A browser may make the first use of a program wait for the GPU to
    // finish all it was sent before: used here, that is only the link, not
    // the first clear as well (a few milliseconds in Firefox).
    glUseProgram(made.program);
    emscripten_async_call(checkProgram, nullptr, linkReportsDone ? kNextAnimationFrame : kCheckAfterMs);
    return made.program;
}

void forgetProgram()
{
    made = {};
}

}  // namespace tintpair
