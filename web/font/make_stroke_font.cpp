// Writes the Roman stroke font table of the browser build (web/roman_stroke_data.inc)
// by drawing every character with the installed freeglut in feedback mode.
// Needs an X display. Usage: make_stroke_font > web/roman_stroke_data.inc
//
// Feedback reports line segments, not where one line strip ends and the next
// begins, so every glBegin the toolkit makes is marked with a pass-through
// token first: this program's glBegin stands in for libGL's one.

#include <GL/glut.h>
#include <dlfcn.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr GLfloat kStrokeMark = 1.0F;
constexpr int kGlyphCount = 128;
// Feedback coordinates come back from the viewport transform; the toolkit's
// data have four decimals, and these are recovered within this much.
constexpr double kDecimals = 10000.0;
constexpr double kRoundingSlack = 1e-4;
// Scene scale 1/256 with a viewport twice that size centred on the origin:
// window coordinates equal font units, and nothing of a glyph is clipped.
constexpr int kViewportHalf = 256;
constexpr GLsizei kFeedbackSize = 1 << 16;

const char* const kHeader =
    "// The Roman stroke font of freeglut, as its glutStrokeCharacter draws it,\n"
    "// for the browser build. Made by web/font/make_stroke_font.cpp from the\n"
    "// installed library; do not edit.\n"
    "//\n"
    "// The font data are freeglut's, under this notice:\n"
    "//\n"
    "// Copyright (c) 1999-2000 Pawel W. Olszta. All Rights Reserved.\n"
    "//\n"
    "// Permission is hereby granted, free of charge, to any person obtaining a\n"
    "// copy of this software and associated documentation files (the \"Software\"),\n"
    "// to deal in the Software without restriction, including without limitation\n"
    "// the rights to use, copy, modify, merge, publish, distribute, sublicense,\n"
    "// and/or sell copies or substantial portions of the Software.\n"
    "//\n"
    "// The above copyright notice and this permission notice shall be included\n"
    "// in all copies or substantial portions of the Software.\n"
    "//\n"
    "// THE SOFTWARE IS PROVIDED \"AS IS\", WITHOUT WARRANTY OF ANY KIND, EXPRESS\n"
    "// OR IMPLIED, INCLUDING BUT NOT LIMITED TO THE WARRANTIES OF MERCHANTABILITY,\n"
    "// FITNESS FOR A PARTICULAR PURPOSE AND NONINFRINGEMENT.  IN NO EVENT SHALL\n"
    "// PAWEL W. OLSZTA BE LIABLE FOR ANY CLAIM, DAMAGES OR OTHER LIABILITY,\n"
    "// WHETHER IN AN ACTION OF CONTRACT, TORT OR OTHERWISE, ARISING FROM, OUT OF\n"
    "// OR IN CONNECTION WITH THE SOFTWARE OR THE USE OR OTHER DEALINGS IN THE\n"
    "// SOFTWARE.\n"
    "//\n"
    "// Except as contained in this notice, the name of Pawel W. Olszta shall not\n"
    "// be used in advertising or otherwise to promote the sale, use or other\n"
    "// dealings in this Software without prior written authorization from Pawel\n"
    "// W. Olszta.\n";

struct Point {
    double x = 0.0;
    double y = 0.0;
};

struct Glyph {
    double advance = 0.0;
    std::vector<std::vector<Point>> strokes;
};

[[noreturn]] void fail(const std::string& why)
{
    static_cast<void>(std::fprintf(stderr, "make_stroke_font: %s\n", why.c_str()));
    std::exit(1);
}

// The four-decimal value behind a feedback coordinate.
double recover(double raw)
{
    const double value = std::round(raw * kDecimals) / kDecimals;
    if (std::fabs(value - raw) > kRoundingSlack) {
        fail("coordinate " + std::to_string(raw) + " has more than four decimals");
    }
    return value == 0.0 ? 0.0 : value;  // no -0
}

// A C++ float literal with no more digits than the value needs.
std::string literal(double value)
{
    std::array<char, 32> text{};
    static_cast<void>(std::snprintf(text.data(), text.size(), "%.4f", value));
    std::string s(text.data());
    while (s.back() == '0') {
        s.pop_back();
    }
    if (s.back() == '.') {
        s.push_back('0');
    }
    return s + "F";
}

bool samePoint(Point a, Point b)
{
    return a.x == b.x && a.y == b.y;
}

Glyph capture(int character)
{
    static std::array<GLfloat, kFeedbackSize> buffer{};
    glLoadIdentity();
    glFeedbackBuffer(kFeedbackSize, GL_2D, buffer.data());
    glRenderMode(GL_FEEDBACK);
    glutStrokeCharacter(GLUT_STROKE_ROMAN, character);
    std::array<GLfloat, 16> modelView{};
    glGetFloatv(GL_MODELVIEW_MATRIX, modelView.data());
    const GLint used = glRenderMode(GL_RENDER);
    if (used < 0) {
        fail("feedback buffer too small");
    }

    Glyph glyph;
    glyph.advance = recover(modelView[12]);
    bool marked = false;
    for (GLint i = 0; i < used;) {
        const auto token = static_cast<GLint>(buffer.at(static_cast<std::size_t>(i++)));
        if (token == GL_PASS_THROUGH_TOKEN) {
            ++i;
            marked = true;
        } else if (token == GL_LINE_TOKEN || token == GL_LINE_RESET_TOKEN) {
            const auto at = [&](GLint k) { return static_cast<double>(buffer.at(static_cast<std::size_t>(k))); };
            const Point from{recover(at(i)), recover(at(i + 1))};
            const Point to{recover(at(i + 2)), recover(at(i + 3))};
            i += 4;
            if (marked || glyph.strokes.empty()) {
                glyph.strokes.push_back({from});
                marked = false;
            } else if (!samePoint(glyph.strokes.back().back(), from)) {
                fail("a line strip of character " + std::to_string(character) + " is broken");
            }
            glyph.strokes.back().push_back(to);
        } else {
            fail("unexpected feedback token " + std::to_string(token));
        }
    }
    return glyph;
}

void checkNothingDrawn(int character)
{
    const Glyph glyph = capture(character);
    if (!glyph.strokes.empty() || glyph.advance != 0.0) {
        fail("character " + std::to_string(character) + " outside the table draws something");
    }
}

std::string describe(int character)
{
    if (character == '\\') {
        return "'\\\\'";
    }
    if (character == '\'') {
        return "'\\''";
    }
    if (character > ' ' && character < 127) {
        return std::string("'") + static_cast<char>(character) + "'";
    }
    return std::to_string(character);
}

void write(const std::vector<Glyph>& glyphs)
{
    std::printf("%s\n", kHeader);
    std::printf("constexpr StrokePoint kRomanPoints[] = {\n");
    for (std::size_t c = 0; c < glyphs.size(); ++c) {
        if (glyphs[c].strokes.empty()) {
            continue;
        }
        std::printf("    // %s\n", describe(static_cast<int>(c)).c_str());
        for (const auto& stroke : glyphs[c].strokes) {
            std::printf("   ");
            for (const Point& p : stroke) {
                std::printf(" {%s, %s},", literal(p.x).c_str(), literal(p.y).c_str());
            }
            std::printf("\n");
        }
    }
    std::printf("};\n\n");

    std::printf("constexpr Stroke kRomanStrokes[] = {\n");
    unsigned point = 0;
    for (const Glyph& glyph : glyphs) {
        if (glyph.strokes.empty()) {
            continue;
        }
        std::printf("   ");
        for (const auto& stroke : glyph.strokes) {
            std::printf(" {%u, %zu},", point, stroke.size());
            point += static_cast<unsigned>(stroke.size());
        }
        std::printf("\n");
    }
    std::printf("};\n\n");

    std::printf("constexpr StrokeGlyph kRomanGlyphs[%zu] = {\n", glyphs.size());
    unsigned stroke = 0;
    for (std::size_t c = 0; c < glyphs.size(); ++c) {
        std::printf("    {%s, %u, %zu},  // %s\n", literal(glyphs[c].advance).c_str(), stroke, glyphs[c].strokes.size(),
                    describe(static_cast<int>(c)).c_str());
        stroke += static_cast<unsigned>(glyphs[c].strokes.size());
    }
    std::printf("};\n");
}

}  // namespace

// Stands in for libGL's glBegin, which the toolkit calls once per line strip.
extern "C" void glBegin(GLenum mode)
{
    using BeginFunction = void (*)(GLenum);
    static const auto realBegin = reinterpret_cast<BeginFunction>(dlsym(RTLD_NEXT, "glBegin"));
    if (realBegin == nullptr) {
        fail("libGL's glBegin not found");
    }
    glPassThrough(kStrokeMark);
    realBegin(mode);
}

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB);
    glutCreateWindow("make_stroke_font");

    glViewport(-kViewportHalf, -kViewportHalf, 2 * kViewportHalf, 2 * kViewportHalf);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glScalef(1.0F / kViewportHalf, 1.0F / kViewportHalf, 1.0F);
    glMatrixMode(GL_MODELVIEW);

    std::vector<Glyph> glyphs;
    glyphs.reserve(kGlyphCount);
    for (int c = 0; c < kGlyphCount; ++c) {
        glyphs.push_back(capture(c));
    }
    if (glyphs['A'].strokes.empty()) {
        fail("the toolkit drew no 'A'");
    }
    // Bytes from 0x80 up reach the font as negative values.
    for (int c = -128; c < 0; ++c) {
        checkNothingDrawn(c);
    }
    for (int c = kGlyphCount; c < 256; ++c) {
        checkNothingDrawn(c);
    }
    write(glyphs);
    return 0;
}
