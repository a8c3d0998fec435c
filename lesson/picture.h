#ifndef TINTPAIR_LESSON_PICTURE_H
#define TINTPAIR_LESSON_PICTURE_H

// What the picture holds at any point, worked out pass by pass from the
// program's state as the frame draws it: the clear, the triangle drawn
// first, the "First" label, the other triangle, the readouts.

#include <array>

#include "core/scene.h"
#include "core/viewer_state.h"
#include "lesson/blend_step.h"

namespace tintpair::lesson {

// The labels' boxes last: the page's probe names the regions in this order.
enum class Region { Background, LeftAlone, RightAlone, Overlap, FirstMarker, LeftReadout, RightReadout };

// The region of a scene point; outside the scene square is background.
Region regionAt(const ViewerState& state, ScenePoint point);
// The centre of window pixel (x, y), counted from the top left as a
// pointer's place is, in scene units, for a window of the state's size.
ScenePoint pixelCentre(const ViewerState& state, int x, int y);

enum class Drawn { LeftTriangle, RightTriangle, FirstMarker, Readout };

struct Pass {
    Drawn drawn = Drawn::LeftTriangle;
    BlendStep step;
};

// What a region's pixels go through and hold at the end. In a label's box
// that is a pixel its strokes cover; between them it is the background.
struct PixelStory {
    Region region = Region::Background;
    int passCount = 0;
    std::array<Pass, 2> passes{};
    // The background as the clear leaves it, and as stored at the end.
    std::array<int, 4> background{};
    std::array<int, 4> stored{};
};

PixelStory pixelStory(const ViewerState& state, Region region);

}  // namespace tintpair::lesson

#endif
