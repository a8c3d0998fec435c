// Every frame the program shows from its window's map, seen from inside the
// program after each swap (the frame recorder), under awesome's tile layout,
// which resizes the window as it maps it: black or the model's picture at
// the window's size then, never the start size's picture in a corner of
// the larger window, at every start.

#include <gtest/gtest.h>

#include <iostream>
#include <string>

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
    int wrong = 0;
    for (int start = 1; start <= kStarts; ++start) {
        const harness::StartVerdict verdict = harness::recordedStart(display, TINTPAIR_FRAME_RECORDER);
        if (!verdict.fault.empty()) {
            ++wrong;
            ADD_FAILURE() << "start " << start << ": " << verdict.fault;
        }
        std::cout << "start " << start << ": " << verdict.frames << "\n";
    }
    EXPECT_EQ(wrong, 0) << "wrong frames in " << wrong << " of " << kStarts << " starts";
}
