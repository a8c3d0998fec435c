#ifndef TINTPAIR_WEB_GL_WIDE_LINES_H
#define TINTPAIR_WEB_GL_WIDE_LINES_H

// Line strips wider than a pixel, for web/gl_immediate.cpp: WebGL draws no
// line wider than one pixel in most browsers, so a wide strip is drawn as
// triangles.

#include <array>
#include <cstddef>

namespace tintpair {

// A vertex as the GL layer draws it: its position already transformed to
// clip coordinates, and its colour.
struct Vertex {
    std::array<float, 4> position;
    std::array<float, 4> colour;
};

// The viewport's size in pixels, which a width in pixels needs.
struct PixelScale {
    float width = 1.0F;
    float height = 1.0F;
};

// The most triangle vertices wideStrip gives for a strip of count points.
constexpr std::size_t wideStripVertices(std::size_t count)
{
    return count < 2 ? 0 : 6 * (count - 1);
}

// The strip of count points as triangles width pixels wide, written to out
// (room for wideStripVertices(count)); returns how many it wrote. The
// segments are mitred at each joint, and a strip that ends where it began
// at its start too, so neighbouring segments share an edge: like a strip
// one pixel wide, a wide one covers no pixel twice, which under blending
// would show. Flat shaded, each segment takes its second point's colour.
std::size_t wideStrip(const Vertex* strip, std::size_t count, float width, PixelScale viewport, bool flat, Vertex* out);

}  // namespace tintpair

#endif
