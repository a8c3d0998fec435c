/*
 * Replays on the CPU what blending does to one pixel. regionAt sorts a scene point into a region,
 * and pixelStory starts from the cleared bytes and runs the passes that region gets. story.stored
 * carries the result along: addPass reads it as the destination and then overwrites it, so passes
 * must be added in the order they are drawn.
 */
#include "lesson/picture.h"

#include <cstddef>

namespace tintpair::lesson {

namespace {

constexpr Colour kWhite = {1.0F, 1.0F, 1.0F};

float cross(ScenePoint a, ScenePoint b, ScenePoint p)
{
    // Twice the signed area of a, b, p: positive when p is to the left of the line from a to b,
    // negative to the right, 0 on it.
    return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
}

// Inside or on an edge, whichever way round the vertices go.
bool inside(const SceneTriangle& triangle, ScenePoint p)
{
    const auto& v = triangle.vertices;
    const float a = cross(v[0], v[1], p);
    const float b = cross(v[1], v[2], p);
    const float c = cross(v[2], v[0], p);
    // Matching signs put p on the same side of all three edges. Both signs are tried because the
    // winding decides which one means inside.
    return (a >= 0.0F && b >= 0.0F && c >= 0.0F) || (a <= 0.0F && b <= 0.0F && c <= 0.0F);
}

bool inLabel(ScenePoint start, float length, ScenePoint p)
{
    return p.x >= start.x && p.x <= start.x + length && p.y >= start.y - kLabelBelow && p.y <= start.y + kLabelAbove;
}

Rgba colourOf(Colour colour, float alpha)
{
    return {toMilli(colour.red), toMilli(colour.green), toMilli(colour.blue), toMilli(alpha)};
}

// What the buffer holds, read back as the destination of the next pass:
// without an alpha channel its alpha reads as 1.
Rgba asDestination(const std::array<int, 4>& stored, bool windowAlpha)
{
    return {fromByte(stored[0]), fromByte(stored[1]), fromByte(stored[2]),
            windowAlpha ? fromByte(stored[kAlpha]) : kOne};
}

std::array<int, 4> cleared(const ViewerState& state)
{
    const Colour& c = state.colours.background;
    // Without an alpha channel the byte is 255, in step with the 1 that asDestination reads.
    return {storedByte(toMilli(c.red)), storedByte(toMilli(c.green)), storedByte(toMilli(c.blue)),
            state.windowAlpha ? storedByte(toMilli(kBackgroundAlpha)) : kFullByte};
}

void addPass(PixelStory& story, const ViewerState& state, Drawn drawn, const Rgba& source)
{
    // passes has two slots and at() throws beyond them; the overlap, with two passes, fills both.
    Pass& pass = story.passes.at(static_cast<std::size_t>(story.passCount++));
    pass.drawn = drawn;
    const BlendInputs in{source,
                         asDestination(story.stored, state.windowAlpha),
                         {toMilli(state.blend.constantRed), toMilli(state.blend.constantGreen),
                          toMilli(state.blend.constantBlue), toMilli(state.blend.constantAlpha)}};
    pass.step = blendStep(state.blend, in);
    story.stored = pass.step.stored;
    // The step's own alpha stays visible in pass.step, but a buffer with no alpha channel cannot
    // keep it.
    if (!state.windowAlpha) {
        story.stored[kAlpha] = kFullByte;
    }
}

}  // namespace

Region regionAt(const ViewerState& state, ScenePoint point)
{
    const bool left = inside(kLeftTriangle, point);
    const bool right = inside(kRightTriangle, point);
    // Triangles are tested before labels, so a point in both a triangle and a label's box counts
    // as the triangle's.
    if (left && right) {
        return Region::Overlap;
    }
    if (left) {
        return Region::LeftAlone;
    }
    if (right) {
        return Region::RightAlone;
    }
    // The marker's place depends on the drawing order, so only the box for the current order is
    // tested.
    if (inLabel(state.leftFirst ? kLeftFirstMarkerAt : kRightFirstMarkerAt, kFirstMarkerLength, point)) {
        return Region::FirstMarker;
    }
    if (inLabel(kLeftReadoutAt, kReadoutLength, point)) {
        return Region::LeftReadout;
    }
    if (inLabel(kRightReadoutAt, kReadoutLength, point)) {
        return Region::RightReadout;
    }
    return Region::Background;
}

ScenePoint pixelCentre(const ViewerState& state, int x, int y)
{
    const int side = state.windowWidth < state.windowHeight ? state.windowWidth : state.windowHeight;
    if (side <= 0) {
        return {-1.0F, -1.0F};
    }
    const auto scale = static_cast<float>(side);
    // The half reaches the pixel's centre, and y is flipped because rows count down while scene y
    // goes up. In a 400 x 300 window, pixel (0, 0) gives x = 0.5 / 300 and y = 299.5 / 300.
    return {(static_cast<float>(x) + 0.5F) / scale, (static_cast<float>(state.windowHeight - y) - 0.5F) / scale};
}

PixelStory pixelStory(const ViewerState& state, Region region)
{
    PixelStory story;
    story.region = region;
    story.background = cleared(state);
    story.stored = story.background;
    const Rgba left = colourOf(state.colours.left, state.leftAlpha);
    const Rgba right = colourOf(state.colours.right, state.rightAlpha);
    const bool leftFirst = state.leftFirst;
    switch (region) {
    case Region::LeftAlone:
        addPass(story, state, Drawn::LeftTriangle, left);
        break;
    case Region::RightAlone:
        addPass(story, state, Drawn::RightTriangle, right);
        break;
    case Region::Overlap:
        addPass(story, state, leftFirst ? Drawn::LeftTriangle : Drawn::RightTriangle, leftFirst ? left : right);
        addPass(story, state, leftFirst ? Drawn::RightTriangle : Drawn::LeftTriangle, leftFirst ? right : left);
        break;
    case Region::FirstMarker:
        // In the colour and alpha of the triangle drawn just before it.
        addPass(story, state, Drawn::FirstMarker, leftFirst ? left : right);
        break;
    case Region::LeftReadout:
    case Region::RightReadout:
        // Drawn with blending still in force, so white goes in as the source but need not be what
        // is stored.
        addPass(story, state, Drawn::Readout, colourOf(kWhite, 1.0F));
        break;
    case Region::Background:
        break;
    }
    return story;
}

}  // namespace tintpair::lesson
