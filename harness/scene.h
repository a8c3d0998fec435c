#ifndef TINTPAIR_HARNESS_SCENE_H
#define TINTPAIR_HARNESS_SCENE_H

// Where things are in the program's picture. It draws the unit square of
// scene coordinates (origin lower left, y up) as a square of side
// min(width, height) anchored at the window's lower left corner.

#include "harness/colour.h"
#include "harness/image.h"

namespace harness {

// The window's size at start.
inline constexpr Size kStartSize{300, 300};

struct ScenePoint {
    double x = 0.0;
    double y = 0.0;
};

struct SceneRect {
    double left = 0.0;
    double bottom = 0.0;
    double right = 0.0;
    double top = 0.0;
};

// The probe points: inside both triangles, each one alone, and neither.
inline constexpr ScenePoint kOverlapPoint{0.5, 0.5};
inline constexpr ScenePoint kLeftOnlyPoint{0.2, 0.5};
inline constexpr ScenePoint kRightOnlyPoint{0.8, 0.5};
inline constexpr ScenePoint kBackgroundPoint{0.5, 0.2};

// The boxes around each triangle and their overlap:
// the left triangle's base lies on x = 0.1, its apex at x = 0.7; the right
// one's base on x = 0.9, its apex at x = 0.3; they overlap between y = 11/30
// and 19/30.
inline constexpr SceneRect kLeftTriangleBox{0.1, 0.1, 0.7, 0.9};
inline constexpr SceneRect kRightTriangleBox{0.3, 0.1, 0.9, 0.9};
inline constexpr SceneRect kOverlapBox{0.3, 11.0 / 30.0, 0.7, 19.0 / 30.0};

// Boxes around the labels, clear of both triangles, so nothing else is
// drawn in them.
inline constexpr SceneRect kLeftMarkerBox{0.23, 0.84, 0.40, 0.93};
inline constexpr SceneRect kRightMarkerBox{0.63, 0.84, 0.80, 0.93};
inline constexpr SceneRect kLeftReadoutBox{0.13, 0.94, 0.45, 1.0};
inline constexpr SceneRect kRightReadoutBox{0.58, 0.94, 0.90, 1.0};

[[nodiscard]] int sceneSide(Size window);
// The pixel that contains the scene point.
[[nodiscard]] PixelPoint pixelAt(ScenePoint p, Size window);
// The pixels whose centres lie inside the scene rectangle.
[[nodiscard]] PixelRect pixelsIn(SceneRect r, Size window);
[[nodiscard]] Rgb colourAt(const Image& image, ScenePoint p);

}  // namespace harness

#endif
