#include <gtest/gtest.h>

#include <vector>

#include "core/window_size.h"
#include "render/frame.h"

namespace {

struct FrameCase {
    const char* name;
    bool drawnBefore;
    tintpair::WindowSize created;
    tintpair::WindowSize now;
    bool different;
};

}  // namespace

// Only the run's first frame, and only when the window is no longer the size
// it was created at (the start size the desktop's scale gave, or -geometry's),
// is presented black and drawn again; no later frame asks for another,
// so there is no redraw loop and an idle window stays idle. Both sides are
// compared: a window manager may change the height alone.
TEST(FrameSizeTest, OnlyTheFirstFrameAtASizeOtherThanTheCreatedOneIsTreatedApart)
{
    const std::vector<FrameCase> cases = {
        {"first frame at the created size", false, {300, 300}, {300, 300}, false},
        {"first frame at a scaled created size", false, {600, 600}, {600, 600}, false},
        {"first frame, maximized", false, {300, 300}, {1280, 1005}, true},
        {"first frame, created scaled, then maximized", false, {600, 600}, {1280, 1005}, true},
        {"first frame, created scaled, at the unscaled size", false, {600, 600}, {300, 300}, true},
        {"first frame, width alone changed", false, {300, 300}, {301, 300}, true},
        {"first frame, height alone changed", false, {300, 300}, {300, 301}, true},
        {"first frame, height alone changed, tiled tall", false, {450, 450}, {450, 1000}, true},
        {"first frame, minimised", false, {300, 300}, {0, 0}, true},
        {"first frame at -geometry's size", false, {640, 200}, {640, 200}, false},
        {"later frame after a resize", true, {300, 300}, {1280, 1005}, false},
        {"later frame at the created size", true, {300, 300}, {300, 300}, false},
    };
    for (const FrameCase& c : cases) {
        EXPECT_EQ(tintpair::firstFrameIsStale(c.drawnBefore, c.created, c.now), c.different) << c.name;
    }
}
