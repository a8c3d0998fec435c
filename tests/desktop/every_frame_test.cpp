// Every frame the program shows from its window's map, seen from inside the
// program after each swap (the frame recorder), under awesome's tile layout,
// which resizes the window as it maps it: black or the model's picture at
// the window's size then, never the start size's picture in a corner of
// the larger window, at every start.

#include <gtest/gtest.h>

#include <iostream>

#include "harness/private_desktop.h"
#include "harness/recorded_start.h"
#include "harness/x_session.h"

namespace {

// A fault that shows in one start of ten shows here.
constexpr int kStarts = 30;

}  // namespace

TEST(EveryFrameTest, UnderAwesomeTilingNoFrameShowsTheStartSizeInALargerWindow)
{
    const harness::PrivateDesktop desktop(harness::WindowManager::AwesomeTiling);
    harness::XDisplay display;
    const harness::StartsVerdict verdict = harness::recordedStarts(display, TINTPAIR_FRAME_RECORDER, kStarts);
    std::cout << verdict.frames;
    EXPECT_EQ(verdict.wrong, 0) << "wrong frames in " << verdict.wrong << " of " << kStarts << " starts"
                                << verdict.faults;
}
