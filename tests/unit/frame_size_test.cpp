#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/viewer_state.h"
#include "render/frame.h"

namespace {

struct FrameCase {
    const char* name;
    bool drawnBefore;
    int width;
    int height;
    bool redrawn;
};

}  // namespace

// Only the run's first frame at a size other than the window's first is
// drawn twice, so no frame ever asks for another after it: no redraw loop,
// and an idle window stays idle.
TEST(FrameSizeTest, OnlyTheFirstFrameAtANewSizeIsDrawnAgain)
{
    constexpr int side = kInitialWindowSize;
    const std::vector<FrameCase> cases = {
        {"first frame at the created size", false, side, side, false},
        {"first frame, maximized", false, 1280, 1005, true},
        {"first frame, one side changed", false, side, side + 1, true},
        {"first frame, minimised", false, 0, 0, true},
        {"later frame after a resize", true, 1280, 1005, false},
        {"later frame at the created size", true, side, side, false},
    };
    for (const FrameCase& c : cases) {
        EXPECT_EQ(redrawsFirstFrame(c.drawnBefore, c.width, c.height), c.redrawn) << c.name;
    }
}
