// cage, a kiosk compositor, gives the window the whole output as it maps
// it: every frame shown from the map, seen from inside the program after
// each swap, must be black or the model's picture at the window's size then.

#include <gtest/gtest.h>

#include <iostream>

#include "harness/recorded_start.h"
#include "harness/wayland_desktop.h"
#include "harness/x_session.h"

namespace {

constexpr int kStarts = 10;

}  // namespace

TEST(CageTest, EveryFrameFromTheMapIsBlackOrTheModelsAtTheWindowsSize)
{
    const harness::WaylandDesktop desktop(harness::Compositor::CageKiosk);
    harness::XDisplay display;
    const harness::StartsVerdict verdict = harness::recordedStarts(display, TINTPAIR_FRAME_RECORDER, kStarts);
    std::cout << verdict.frames;
    EXPECT_EQ(verdict.wrong, 0) << "wrong frames in " << verdict.wrong << " of " << kStarts << " starts"
                                << verdict.faults;
}
