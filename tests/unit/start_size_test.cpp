/*
 * Holds startWindowSize to a table of desktop scales: in proportion to the dots per inch from 300
 * pixels at 96, never below 300 nor above 1200.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/start_size.h"

namespace {

struct StartSizeCase {
    const char* name;
    double dotsPerInch;
    int size;
};

}  // namespace

TEST(StartSizeTest, FollowsTheDesktopScaleWithinItsBounds)
{
    // NaN compares false with every number, so a plain range check can miss it; infinity must meet
    // the upper bound before any conversion to int, which is undefined for it.
    const std::vector<StartSizeCase> cases = {
        {"100%", 96.0, 300},
        {"125%", 120.0, 375},
        {"150%", 144.0, 450},
        {"175%", 168.0, 525},
        {"200%", 192.0, 600},
        // 300 x 110 / 96 = 343.75 and 300 x 97 / 96 = 303.125: the nearest
        // pixel, neither cut nor raised.
        {"110 dots per inch, rounded up", 110.0, 344},
        {"97 dots per inch, rounded down", 97.0, 303},
        {"just above 100%, rounded down", 96.1, 300},
        {"below 100% keeps the 100% size", 72.0, 300},
        {"nothing said", 0.0, 300},
        {"negative", -96.0, 300},
        {"not a number", std::nan(""), 300},
        {"400%", 384.0, 1200},
        {"beyond 400% stops there", 9600.0, 1200},
        {"infinite", HUGE_VAL, 1200},
    };
    for (const StartSizeCase& c : cases) {
        // EXPECT lets the later rows run after a mismatch.
        EXPECT_EQ(tintpair::startWindowSize(c.dotsPerInch), c.size) << c.name;
    }
}
