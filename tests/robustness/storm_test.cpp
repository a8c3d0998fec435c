// Thousands of real X events in one run: drags with every button that wander
// far outside the window, every kind of key, and resizes down to a single
// pixel and out to extreme shapes. The program must stay up, keep its memory
// flat and, at the end, draw exactly what the blending equation gives for
// the state the storm left behind.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "harness/blend_model.h"
#include "harness/child_process.h"
#include "harness/image.h"
#include "harness/probe_assertions.h"
#include "harness/proc_figures.h"
#include "harness/program_text.h"
#include "harness/tintpair_app.h"
#include "harness/wait.h"
#include "robustness_support.h"

namespace {

using harness::PixelPoint;
using harness::Size;
using harness::TintpairApp;

// Fixed, so a failing storm can be replayed event for event.
constexpr std::uint32_t kSeed = 20250611;

constexpr int kWarmUpSteps = 500;
constexpr int kStormSteps = 6000;

// Parked mid-screen, so drags can leave it by hundreds of pixels on every side.
constexpr PixelPoint kStormPosition{400, 300};

// Growth of the resident set between the end of the warm-up and the end of
// the storm, both read in the same state at the same window size. The
// warm-up has met every window shape and code path, so the driver's buffers
// and the allocator's arenas are at their working size; what still moves is
// 2 to 5 MiB from run to run. Keeping as little as a KiB for every motion
// event of the storm goes past the bound. (Under the sanitizers freed memory
// waits in a quarantine of up to 256 MiB, so there the resident set says
// nothing; LeakSanitizer checks at exit instead.)
constexpr long kMaxGrowthKib = 8L * 1024;

// Every kind of key: the program's own commands, characters it ignores, and
// keys the toolkit reports only as special keys. Escape is left out: it ends
// the run.
std::vector<unsigned long> stormKeys()
{
    std::vector<unsigned long> keys = {XK_space, XK_Return, XK_Tab,   XK_BackSpace, XK_Delete, XK_Left,
                                       XK_Right, XK_Up,     XK_Down,  XK_Home,      XK_End,    XK_Prior,
                                       XK_Next,  XK_Insert, XK_comma, XK_period,    XK_minus,  XK_slash};
    for (unsigned long k = XK_0; k <= XK_9; ++k) {
        keys.push_back(k);
    }
    // Four digits again, so the pair changes often. A fixed list, not the
    // pair table: a seed names one storm whatever pairs there are.
    keys.insert(keys.end(), {XK_1, XK_2, XK_3, XK_4});
    for (unsigned long k = XK_a; k <= XK_z; ++k) {
        keys.push_back(k);
    }
    for (unsigned long k = XK_A; k <= XK_Z; ++k) {
        keys.push_back(k);
    }
    for (unsigned long k = XK_F1; k <= XK_F12; ++k) {
        keys.push_back(k);
    }
    return keys;
}

// What the keys have done so far, worked out from the keys alone.
struct KeyModel {
    std::string output = harness::kHelp;
    char pairKey = '1';
    bool leftFirst = true;

    // Keysyms of ASCII characters are their codes.
    void tap(unsigned long keysym)
    {
        const bool ascii = keysym < 0x80;
        const char key = ascii ? static_cast<char>(keysym) : '\0';
        if (ascii && harness::isBlendKey(key)) {
            output += harness::echoOf(key);
            pairKey = key;
        } else if (keysym == XK_T || keysym == XK_t) {
            leftFirst = !leftFirst;
        } else if (keysym == XK_h) {
            output += harness::kHelp;
        }
    }
};

class Storm {
  public:
    Storm(TintpairApp& app, std::mt19937& random, KeyModel& keys)
        : app_(app), random_(random), keys_(keys), keyTable_(stormKeys()), size_(app.window().size())
    {
    }

    void run(int steps)
    {
        for (int step = 0; step < steps && !testing::Test::HasFatalFailure(); ++step) {
            const int kind = pick(0, 99);
            if (kind < 45) {
                tapKey();
            } else if (kind < 90) {
                drag();
            } else {
                resize();
            }
        }
    }

  private:
    int pick(int low, int high)
    {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }

    void tapKey()
    {
        const unsigned long keysym =
            keyTable_.at(static_cast<std::size_t>(pick(0, static_cast<int>(keyTable_.size()) - 1)));
        app_.window().tapKey(keysym);
        keys_.tap(keysym);
    }

    // Anywhere on the screen and a little past its edges, where the server
    // clamps the pointer; relative to the window that reaches hundreds of
    // pixels out on every side.
    PixelPoint anywhere()
    {
        const Size screen = app_.display().screenSize();
        return {pick(-50, screen.width + 50) - kStormPosition.x, pick(-50, screen.height + 50) - kStormPosition.y};
    }

    void drag()
    {
        const int button = pick(1, 3);
        app_.window().movePointer({pick(0, size_.width - 1), pick(0, size_.height - 1)});
        app_.window().pressButton(button);
        const int moves = pick(1, 8);
        const int chordAt = pick(0, 4) == 0 ? pick(0, moves - 1) : -1;
        const int chordButton = button % 3 + 1;
        for (int move = 0; move < moves; ++move) {
            app_.window().movePointer(anywhere());
            // A second button pressed mid-drag moves the anchor to wherever
            // the pointer is, inside the window or not.
            if (move == chordAt) {
                app_.window().pressButton(chordButton);
                app_.window().movePointer(anywhere());
                app_.window().releaseButton(chordButton);
            }
        }
        app_.window().releaseButton(button);
    }

    void resize()
    {
        static constexpr std::array<Size, 8> kShapes = {{
            {1, 1},
            {1, 700},
            {700, 1},
            {1, 1},
            {2000, 40},
            {40, 1500},
            {4000, 4000},
            {300, 300},
        }};
        const int choice = pick(0, static_cast<int>(kShapes.size()));
        const Size size = choice < static_cast<int>(kShapes.size()) ? kShapes.at(static_cast<std::size_t>(choice))
                                                                    : Size{pick(1, 900), pick(1, 900)};
        ASSERT_TRUE(app_.window().resizeTo(size)) << "the server never resized the window to " << size;
        size_ = app_.window().size();
    }

    TintpairApp& app_;
    std::mt19937& random_;
    KeyModel& keys_;
    std::vector<unsigned long> keyTable_;
    Size size_;
};

// Queued events the program has not handled yet. Under Wine the whole storm
// can still be waiting in the program's queue when the last event has been
// sent (seconds of it, the toolkit empties the queue before it draws), so a
// frame is timed only once everything sent has been handled.
constexpr harness::Duration kBacklogTimeout{120000};

// Back at the start size with every event handled. Events are handled in
// order: once h, sent behind the storm, has printed its help, the whole
// output is there and every event before it has been handled.
void settle(TintpairApp& app, KeyModel& keys)
{
    app.window().tapKey(XK_h);
    keys.tap(XK_h);
    ASSERT_TRUE(app.process().waitForOutputEquals(keys.output, kBacklogTimeout))
        << "waited for the storm's keys to be handled: stdout has " << app.process().output().size()
        << " bytes, the keys asked for " << keys.output.size();
    // A resize to the size it already has would bring no frame to wait for.
    ASSERT_TRUE(app.window().resizeTo({harness::kStartSize.width + 1, harness::kStartSize.height}));
    ASSERT_TRUE(app.resizeTo(harness::kStartSize)) << "no frame at the start size after the storm";
}

// However the storm ends, a crash or a sanitizer report of the program shows
// up with the program's whole stderr, not only as a window that went away.
class StormTest : public testing::Test {
  protected:
    void TearDown() override
    {
        harness::ChildProcess& program = app_.process();
        std::optional<harness::ExitStatus> status;
        if (!program.running()) {
            status = program.waitForExit();
        }
        const testing::AssertionResult clean = robustness::noSanitizerReport(program.errorOutput());
        EXPECT_TRUE(clean);
        if (HasFailure() && clean) {
            std::cerr << "the program ";
            if (status) {
                std::cerr << "ended: " << *status;
            } else {
                std::cerr << "is still running";
            }
            std::cerr << "; its stderr:\n" << program.errorOutput() << "\n";
        }
    }

    TintpairApp app_;
};

TEST_F(StormTest, SurvivesThousandsOfEventsAndDrawsTheStateItWasLeftIn)
{
    SCOPED_TRACE("random seed " + std::to_string(kSeed));
    std::mt19937 random(kSeed);  // NOLINT(cert-msc32-c,cert-msc51-cpp): replayable on purpose
    TintpairApp& app = app_;
    ASSERT_TRUE(app.window().moveTo(kStormPosition));
    KeyModel keys;
    Storm storm(app, random, keys);

    storm.run(kWarmUpSteps);
    ASSERT_NO_FATAL_FAILURE(settle(app, keys));
    const std::optional<long> before = harness::steadyResidentKib(app.process().pid());
    ASSERT_TRUE(before.has_value());

    storm.run(kStormSteps);
    ASSERT_NO_FATAL_FAILURE(settle(app, keys));
    ASSERT_TRUE(app.process().running());
    const std::optional<long> after = harness::steadyResidentKib(app.process().pid());
    ASSERT_TRUE(after.has_value());
    if (!robustness::kSanitized) {
        EXPECT_LE(*after - *before, kMaxGrowthKib)
            << "resident set " << *before << " KiB before, " << *after << " after";
    }

    // The alphas come from one last drag on each side, to rows drawn from the
    // same seed: inside the window, above it or below it.
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const int height = harness::kStartSize.height;
    const int half = harness::kStartSize.width / 2;
    const auto dragSide = [&](int firstColumn, int lastColumn) {
        const int row = pick(-250, 650);
        // Pressed on another row, so the move to the target is reported.
        const int pressRow = row == height / 2 ? height / 4 : height / 2;
        app.drag({pick(firstColumn, lastColumn), pressRow}, {pick(firstColumn, lastColumn), row}, pick(1, 3));
        return harness::alphaAtRow(row, height);
    };
    harness::SceneState state;
    state.pairKey = keys.pairKey;
    state.leftFirst = keys.leftFirst;
    state.leftAlpha = dragSide(0, half - 1);
    state.rightAlpha = dragSide(half, 2 * half - 1);

    const harness::Image image = app.settledFrame();
    keys.output += harness::kHelp;
    EXPECT_TRUE(harness::probesMatch(image, harness::expectedFrame(state)))
        << "pair " << state.pairKey << ", " << (state.leftFirst ? "left" : "right") << " first, alphas "
        << state.leftAlpha << " and " << state.rightAlpha;
    EXPECT_EQ(app.process().output(), keys.output);

    // Under the sanitizers the leak check runs as the program ends.
    app.window().tapKey(XK_Escape);
    const std::optional<harness::ExitStatus> status = app.process().waitForExit(harness::Duration{60000});
    ASSERT_TRUE(status.has_value()) << "Escape did not end the run";
    EXPECT_TRUE(status->exited && status->code == 0) << *status;
}

}  // namespace
