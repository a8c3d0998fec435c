// glutStrokeCharacter for the browser build, whose GLUT (web/glut/) has no
// stroke fonts: the Roman one is drawn here from the data freeglut's own
// draws, with the same strips and the same advances.

#include "web/stroke_font.h"

#include <GL/glut.h>

namespace tintpair {

namespace {

#include "web/roman_stroke_data.inc"

constexpr int kRomanGlyphCount = static_cast<int>(sizeof kRomanGlyphs / sizeof kRomanGlyphs[0]);

}  // namespace

}  // namespace tintpair

// Only its address matters: GLUT_STROKE_ROMAN is &glutStrokeRoman.
void* glutStrokeRoman = nullptr;

void glutStrokeCharacter(void* font, int character)
{
    // As the toolkit does, a character the font lacks draws nothing and
    // does not move on.
    if (font != GLUT_STROKE_ROMAN || character < 0 || character >= tintpair::kRomanGlyphCount) {
        return;
    }
    const tintpair::StrokeGlyph& glyph = tintpair::kRomanGlyphs[character];
    for (int s = 0; s < glyph.strokeCount; ++s) {
        const tintpair::Stroke& stroke = tintpair::kRomanStrokes[glyph.firstStroke + s];
        glBegin(GL_LINE_STRIP);
        for (int p = 0; p < stroke.pointCount; ++p) {
            const tintpair::StrokePoint& point = tintpair::kRomanPoints[stroke.firstPoint + p];
            glVertex2f(point.x(), point.y());
        }
        glEnd();
    }
    glTranslatef(glyph.advance, 0.0F, 0.0F);
}
