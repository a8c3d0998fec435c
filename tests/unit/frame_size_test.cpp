#include <gtest/gtest.h>

#include <vector>

#include "render/frame.h"

namespace {

struct Drawn {
    int width;
    int height;
    bool asksForAnother;
};

}  // namespace

// Each size change asks for exactly one frame more, so a resize cannot start
// a redraw loop and an idle window stays idle.
TEST(FrameSizeTest, OneMoreFrameAfterEachSizeChangeOnly)
{
    const std::vector<Drawn> frames = {
        {300, 300, true},                       // the first frame
        {300, 300, false},                      // the one it asked for
        {300, 300, false},                      // an Expose later
        {1280, 1005, true},                     // maximized
        {1280, 1005, false}, {300, 300, true},  // restored
        {300, 301, true},                       // one side only
        {300, 301, false},   {0, 0, true},      // minimised
        {0, 0, false},
    };
    FrameSize latest;
    for (const Drawn& frame : frames) {
        EXPECT_EQ(firstFrameAtSize(latest, frame.width, frame.height), frame.asksForAnother)
            << "a frame at " << frame.width << "x" << frame.height;
        EXPECT_EQ(latest.width, frame.width);
        EXPECT_EQ(latest.height, frame.height);
    }
}
