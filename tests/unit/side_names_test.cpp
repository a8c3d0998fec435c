// How the page names each triangle: with its colour's name while it has the
// colour of the start, by its side alone once another is chosen.

#include <gtest/gtest.h>

#include <string>

#include "core/scene.h"
#include "core/viewer_state.h"
#include "lesson/side_names.h"

namespace lesson = tintpair::lesson;

namespace {

// A colour as the page's picker gives it, bytes over 255: picking the
// start's hex again gives the start's colour.
tintpair::Colour picked(int red, int green, int blue)
{
    const auto unit = [](int byte) { return static_cast<float>(byte / 255.0); };
    return {unit(red), unit(green), unit(blue)};
}

const tintpair::Colour kYellow = tintpair::kLeftTriangle.colour;
const tintpair::Colour kCyan = tintpair::kRightTriangle.colour;
const tintpair::Colour kOrange = picked(255, 128, 0);
const tintpair::Colour kPurple = picked(128, 0, 255);

struct NamesCase {
    const char* what;
    tintpair::Colour left;
    tintpair::Colour right;
    const char* leftName;
    const char* leftTitle;
    const char* rightName;
    const char* rightTitle;
};

const NamesCase kCases[] = {
    {"start colours", kYellow, kCyan, "left (yellow)", "Left (yellow)", "right (cyan)", "Right (cyan)"},
    {"left chosen", kOrange, kCyan, "left", "Left", "right (cyan)", "Right (cyan)"},
    {"right chosen", kYellow, kPurple, "left (yellow)", "Left (yellow)", "right", "Right"},
    {"both chosen", kOrange, kPurple, "left", "Left", "right", "Right"},
    {"picked back to the start", picked(255, 255, 0), picked(0, 255, 255), "left (yellow)", "Left (yellow)",
     "right (cyan)", "Right (cyan)"},
    // Each has the other's colour of the start: neither is named by it.
    {"colours swapped", kCyan, kYellow, "left", "Left", "right", "Right"},
    // A step away is a colour chosen, however close.
    {"a byte off the start", picked(254, 255, 0), picked(0, 255, 254), "left", "Left", "right", "Right"},
};

}  // namespace

TEST(SideNames, FollowTheColourEachTriangleHas)
{
    for (const NamesCase& c : kCases) {
        tintpair::ViewerState state;
        state.colours.left = c.left;
        state.colours.right = c.right;
        EXPECT_STREQ(lesson::sideName(state, true), c.leftName) << c.what;
        EXPECT_STREQ(lesson::sideTitle(state, true), c.leftTitle) << c.what;
        EXPECT_STREQ(lesson::sideName(state, false), c.rightName) << c.what;
        EXPECT_STREQ(lesson::sideTitle(state, false), c.rightTitle) << c.what;
    }
}
