// glutStrokeCharacter for the browser build: the toolkit emulation there has
// no stroke fonts, so the Roman one is drawn here from the data freeglut's
// own draws, with the same strips and the same advances.

#include "web/stroke_font.h"

#include <GL/glut.h>

namespace {

#include "web/roman_stroke_data.inc"

constexpr int kRomanGlyphCount = static_cast<int>(sizeof kRomanGlyphs / sizeof kRomanGlyphs[0]);

}  // namespace

// Only its address matters: GLUT_STROKE_ROMAN is &glutStrokeRoman.
void* glutStrokeRoman = nullptr;

void glutStrokeCharacter(void* font, int character)
{
    // As the toolkit does, a character the font lacks draws nothing and
    // does not move on.
    if (font != GLUT_STROKE_ROMAN || character < 0 || character >= kRomanGlyphCount) {
        return;
    }
    const StrokeGlyph& glyph = kRomanGlyphs[character];
    for (int s = 0; s < glyph.strokeCount; ++s) {
        const Stroke& stroke = kRomanStrokes[glyph.firstStroke + s];
        glBegin(GL_LINE_STRIP);
        for (int p = 0; p < stroke.pointCount; ++p) {
            const StrokePoint& point = kRomanPoints[stroke.firstPoint + p];
            glVertex2f(point.x, point.y);
        }
        glEnd();
    }
    glTranslatef(glyph.advance, 0.0F, 0.0F);
}
