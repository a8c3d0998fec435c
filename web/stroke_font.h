#ifndef TINTPAIR_WEB_STROKE_FONT_H
#define TINTPAIR_WEB_STROKE_FONT_H

// The toolkit's Roman stroke font as plain data, for the browser build,
// whose toolkit has no stroke fonts. Laid out as the toolkit draws it: each
// character is a few line strips and an advance, in font units.

#include <cstdint>

namespace tintpair {

struct StrokePoint {
    float x;
    float y;
};

// One line strip: pointCount points from firstPoint on.
struct Stroke {
    std::uint16_t firstPoint;
    std::uint16_t pointCount;
};

// A character: strokeCount strips from firstStroke on, then a move to the
// right by advance.
struct StrokeGlyph {
    float advance;
    std::uint16_t firstStroke;
    std::uint16_t strokeCount;
};

}  // namespace tintpair

#endif
