#include <gtest/gtest.h>

#include <vector>

#include "x11/window_position.h"

namespace {

struct PositionCase {
    const char* name;
    tintpair::WindowPosition asked;
    tintpair::WindowPosition created;
};

}  // namespace

// Only the toolkit's mark for no position becomes none; a position given
// with -geometry, a negative one among them, is kept as given.
TEST(WindowPositionTest, OnlyTheToolkitsUnplacedMarkBecomesNoPosition)
{
    const std::vector<PositionCase> cases = {
        {"no position given", {-1, -1}, {0, 0}},  {"-geometry +0+0", {0, 0}, {0, 0}},
        {"-geometry +40+60", {40, 60}, {40, 60}}, {"-1 across only", {-1, 60}, {-1, 60}},
        {"-1 down only", {40, -1}, {40, -1}},     {"off the screen's left", {-200, 10}, {-200, 10}},
    };
    for (const PositionCase& c : cases) {
        const tintpair::WindowPosition got = tintpair::creationPosition(c.asked);
        EXPECT_EQ(got.x, c.created.x) << c.name;
        EXPECT_EQ(got.y, c.created.y) << c.name;
    }
}
