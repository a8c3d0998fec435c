// Wide line strips as triangles. GL draws a wide line's segments apart, as
// rectangles that overlap at each joint; here they are mitred instead, so
// that a half-transparent label blends once wherever a strip covers it, as
// its one-pixel strokes do. Lines are drawn without antialiasing, as the
// program's are.

#include "web/gl_wide_lines.h"

#include <cmath>

namespace tintpair {

namespace {

// A mitre at a sharp turn is cut to this many half widths, as a joint
// nearly folded back would otherwise reach far out.
constexpr float kMitreLimit = 4.0F;
// Points closer than this, in pixels, are one.
constexpr float kSamePoint = 1e-3F;

struct Point {
    float x = 0.0F;
    float y = 0.0F;
};

bool same(Point a, Point b)
{
    return std::fabs(a.x - b.x) < kSamePoint && std::fabs(a.y - b.y) < kSamePoint;
}

// The unit normal, to the left, of the segment from a to b.
Point normal(Point a, Point b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    return {-dy / length, dx / length};
}

// A joint's offset from its point, half a width out to the left: along the
// bisector of the normals of the segments before and after it.
Point joint(Point before, Point after, float half)
{
    const Point sum{before.x + after.x, before.y + after.y};
    const float length = std::sqrt(sum.x * sum.x + sum.y * sum.y);
    if (length < kSamePoint) {  // folded straight back
        return {after.x * half, after.y * half};
    }
    const Point bisector{sum.x / length, sum.y / length};
    const float reach = std::fmin(half / (bisector.x * after.x + bisector.y * after.y), kMitreLimit * half);
    return {bisector.x * reach, bisector.y * reach};
}

}  // namespace

std::size_t wideStrip(const Vertex* strip, std::size_t count, float width, PixelScale viewport, bool flat, Vertex* out)
{
    const Point toPixels{viewport.width / 2.0F, viewport.height / 2.0F};
    const auto at = [&](std::size_t i) {
        return Point{strip[i].position[0] * toPixels.x, strip[i].position[1] * toPixels.y};
    };
    // The first point of each run of equal ones: a segment of no length has
    // no direction.
    const auto nextDistinct = [&](std::size_t from, std::size_t i) {
        while (i < count && same(at(from), at(i))) {
            ++i;
        }
        return i;
    };
    std::size_t next = nextDistinct(0, 1);
    if (next >= count) {
        return 0;
    }
    // A strip that ends where it began, round three points or more, is
    // mitred there too.
    const Point end = at(count - 1);
    std::size_t beforeEnd = count - 1;
    while (beforeEnd > 0 && same(at(beforeEnd), end)) {
        --beforeEnd;
    }
    const bool closed = same(at(0), end) && beforeEnd > next;
    const float half = width / 2.0F;
    const Point firstNormal = normal(at(0), at(next));
    Point offset = closed ? joint(normal(at(beforeEnd), end), firstNormal, half)
                          : Point{firstNormal.x * half, firstNormal.y * half};
    const Point startOffset = offset;
    std::size_t written = 0;
    for (std::size_t from = 0; next < count; from = next, next = nextDistinct(next, next + 1)) {
        const std::size_t after = nextDistinct(next, next + 1);
        const Point here = normal(at(from), at(next));
        Point nextOffset{here.x * half, here.y * half};
        if (after < count) {
            nextOffset = joint(here, normal(at(next), at(after)), half);
        } else if (closed) {
            nextOffset = startOffset;
        }
        const Point a = at(from);
        const Point b = at(next);
        const std::array<Point, 4> corners{Point{a.x + offset.x, a.y + offset.y}, Point{a.x - offset.x, a.y - offset.y},
                                           Point{b.x + nextOffset.x, b.y + nextOffset.y},
                                           Point{b.x - nextOffset.x, b.y - nextOffset.y}};
        const std::array<std::size_t, 4> source{from, from, next, next};
        // Two triangles sharing the diagonal; the next segment shares the
        // edge from corner 2 to corner 3.
        for (const std::size_t corner : {0U, 1U, 2U, 1U, 3U, 2U}) {
            Vertex v = strip[source.at(corner)];
            v.position[0] = corners.at(corner).x / toPixels.x;
            v.position[1] = corners.at(corner).y / toPixels.y;
            if (flat) {
                v.colour = strip[next].colour;
            }
            out[written++] = v;
        }
        offset = nextOffset;
    }
    return written;
}

}  // namespace tintpair
