// cage, a kiosk compositor, gives the window the whole output as it maps
// it: every frame shown from the map, seen from inside the program after
// each swap, must be black or the model's picture at the window's size then.

#include <gtest/gtest.h>

#include <iostream>
#include <string>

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
    int wrong = 0;
    for (int start = 1; start <= kStarts; ++start) {
        const harness::StartVerdict verdict = harness::recordedStart(display, TINTPAIR_FRAME_RECORDER);
        if (!verdict.fault.empty()) {
            ++wrong;
            ADD_FAILURE() << "start " << start << " under cage: " << verdict.fault;
        }
        std::cout << "start " << start << ": " << verdict.frames << "\n";
    }
    EXPECT_EQ(wrong, 0) << "wrong frames in " << wrong << " of " << kStarts << " starts";
}
