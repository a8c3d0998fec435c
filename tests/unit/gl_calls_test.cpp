// The GL calls the page gives to copy: the state's own, in the order a
// program makes them, the constant colour only where a factor uses it.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/viewer_state.h"
#include "lesson/gl_calls.h"
#include "lesson/text.h"

namespace {

// Runs the writer over a local buffer and returns a std::string, which owns its characters and so
// outlives the buffer.
std::string callsOf(const tintpair::ViewerState& state)
{
    std::array<char, 1024> buffer{};
    tintpair::lesson::Text text(buffer.data(), buffer.size());
    tintpair::lesson::writeGlCalls(text, state);
    return text.text();
}

}  // namespace

// Neither factor uses the constant, so no glBlendColor line is expected, and since the colour's
// and the alpha's factors are the same, the short glBlendFunc form stands for both.
TEST(GlCalls, TheStartStateAsTheWindowSetsIt)
{
    EXPECT_EQ(callsOf(tintpair::ViewerState{}),
              "glClearColor(0.0f, 0.0f, 0.0f, 0.0f);\n"
              "glEnable(GL_BLEND);\n"
              "glBlendEquation(GL_FUNC_ADD);\n"
              "glBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);\n"
              "glColor4f(1.0f, 1.0f, 0.0f, 0.5f);  /* the left triangle, drawn first */\n"
              "glColor4f(0.0f, 1.0f, 1.0f, 0.5f);  /* the right triangle, drawn second */\n");
}

// Turns on what the start state leaves out: the alpha channel brings the glutInitDisplayMode line,
// separate alpha factors bring glBlendFuncSeparate, and GL_CONSTANT_COLOR brings glBlendColor.
// With the right triangle first, the two glColor4f lines change places.
TEST(GlCalls, AWorkbenchStateWithEverything)
{
    tintpair::ViewerState state;
    state.leftFirst = false;
    state.leftAlpha = 0.8F;
    // Has no short decimal form: 0.0033333... is expected as 0.003333f, six decimals, just as
    // 128/255 below becomes 0.501961f, while 0.25 keeps its two.
    state.rightAlpha = 1.0F / 300.0F;
    // Filled by position: the colour's two factors, the alpha's two, the equation, then the
    // constant's four components.
    state.blend = {GL_CONSTANT_COLOR,
                   GL_ONE_MINUS_SRC_ALPHA,
                   GL_ONE,
                   GL_ZERO,
                   GL_FUNC_REVERSE_SUBTRACT,
                   128.0F / 255.0F,
                   0.25F,
                   1.0F,
                   0.5F};
    state.colours.left = {1.0F, 0.0F, 0.0F};
    state.colours.background = {0.2F, 0.4F, 0.6F};
    state.windowAlpha = true;
    EXPECT_EQ(callsOf(state),
              "glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA);\n"
              "glClearColor(0.2f, 0.4f, 0.6f, 0.0f);\n"
              "glEnable(GL_BLEND);\n"
              "glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);\n"
              "glBlendFuncSeparate (GL_CONSTANT_COLOR, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ZERO);\n"
              "glBlendColor(0.501961f, 0.25f, 1.0f, 0.5f);\n"
              "glColor4f(0.0f, 1.0f, 1.0f, 0.003333f);  /* the right triangle, drawn first */\n"
              "glColor4f(1.0f, 0.0f, 0.0f, 0.8f);  /* the left triangle, drawn second */\n");
}
