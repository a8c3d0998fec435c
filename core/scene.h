#ifndef TINTPAIR_CORE_SCENE_H
#define TINTPAIR_CORE_SCENE_H

// The scene as data: the two triangles (their colours at start and their
// vertices in drawing order), the background, and where the labels stand.
// The frame draws it; the page's lesson works out its colours from it.
// Scene units: the unit square, origin at the lower left, y up.

#include <array>

namespace tintpair {

struct ScenePoint {
    float x = 0.0F;
    float y = 0.0F;
};

struct Colour {
    float red = 0.0F;
    float green = 0.0F;
    float blue = 0.0F;
};

struct SceneTriangle {
    Colour colour;
    std::array<ScenePoint, 3> vertices;
};

// Yellow pointing right, cyan pointing left; they overlap in a rhombus
// around (0.5, 0.5).
inline constexpr SceneTriangle kLeftTriangle = {{1.0F, 1.0F, 0.0F}, {{{0.7F, 0.5F}, {0.1F, 0.9F}, {0.1F, 0.1F}}}};
inline constexpr SceneTriangle kRightTriangle = {{0.0F, 1.0F, 1.0F}, {{{0.9F, 0.9F}, {0.3F, 0.5F}, {0.9F, 0.1F}}}};

// The clear colour: black, alpha 0.
inline constexpr Colour kStartBackground = {0.0F, 0.0F, 0.0F};
inline constexpr float kBackgroundAlpha = 0.0F;

// Each label's text starts its baseline here.
inline constexpr const char* kFirstMarker = "First";
inline constexpr ScenePoint kLeftFirstMarkerAt = {0.25F, 0.85F};
inline constexpr ScenePoint kRightFirstMarkerAt = {0.65F, 0.85F};
inline constexpr const char* kReadoutFormat = "A = %3.2f";
inline constexpr ScenePoint kLeftReadoutAt = {0.15F, 0.95F};
inline constexpr ScenePoint kRightReadoutAt = {0.6F, 0.95F};
// Where a label's strokes may fall, from its start: at the labels' scale
// the Roman font reaches 0.013 below the baseline and 0.048 above it,
// "First" is 0.104 long and a readout at most 0.259.
inline constexpr float kLabelBelow = 0.015F;
inline constexpr float kLabelAbove = 0.05F;
inline constexpr float kFirstMarkerLength = 0.11F;
inline constexpr float kReadoutLength = 0.265F;

// The colours in force: the triangles' and the background's. The window
// keeps those of the start; the page lets them be chosen.
struct SceneColours {
    Colour left = kLeftTriangle.colour;
    Colour right = kRightTriangle.colour;
    Colour background = kStartBackground;
};

}  // namespace tintpair

#endif
