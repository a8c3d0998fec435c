#include "render/text.h"

#include <GL/glut.h>

#include <cstdarg>
#include <cstdio>

namespace tintpair {

namespace {

// Stroke glyphs are about 120 units tall; this makes a label a few percent
// of the scene square.
constexpr float kStrokeScale = 0.0004F;

}  // namespace

void drawText(float x, float y, const char* format, ...)
{
    char text[kTextBufferSize] = {};
    std::va_list args;
    va_start(args, format);
    // Bounded: a text too long for the buffer is cut, never overrun.
    // The analyzer loses track of va_start through the array-typed va_list.
    static_cast<void>(std::vsnprintf(text, sizeof text, format, args));  // NOLINT(clang-analyzer-valist.Uninitialized)
    va_end(args);

    glPushMatrix();
    glTranslatef(x, y, 0.0F);
    glScalef(kStrokeScale, kStrokeScale, kStrokeScale);
    for (const char* c = text; *c != '\0'; ++c) {
        // Bytes from 0x80 up go to the font as negative values, as a plain
        // signed char would.
        glutStrokeCharacter(GLUT_STROKE_ROMAN, static_cast<signed char>(*c));
    }
    glPopMatrix();
}

}  // namespace tintpair
