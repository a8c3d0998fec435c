// Started with standard descriptors closed, or with a console reader that
// goes away: the window works all the same and Escape ends the run with 0.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "harness/blend_model.h"
#include "harness/child_process.h"
#include "harness/image.h"
#include "harness/probe_assertions.h"
#include "harness/probes.h"
#include "harness/program_text.h"
#include "harness/tintpair_app.h"
#include "harness/wait.h"
#include "robustness_support.h"

namespace {

using harness::ChildStreams;
using harness::ExitStatus;
using harness::StreamSetup;
using harness::TintpairApp;

constexpr harness::Duration kExitTimeout{20000};

struct StreamsCase {
    const char* name;
    ChildStreams streams;
    bool glDebug;      // LIBGL_DEBUG=verbose: the GL library writes to stderr
    bool readerQuits;  // stdout's reader closes its end after two help texts
};

void PrintTo(const StreamsCase& c, std::ostream* out)
{
    *out << c.name;
}

// One key and the state it leaves. Every key but h changes the picture, so
// the key after an h shows whether the program lived through the print.
struct Step {
    unsigned long keysym;
    std::string prints;
    harness::SceneState after;
};

// One state object is carried through the list and add copies it as it stands, so a change must
// come before its add and stays in force for later steps. After the keys 2, h, 3 and T, for
// instance, a step expects pair 3 with the right side first.
std::vector<Step> keySteps()
{
    harness::SceneState state;
    std::vector<Step> steps;
    const auto add = [&](unsigned long keysym, const std::string& prints) { steps.push_back({keysym, prints, state}); };
    state.pairKey = '2';
    add(XK_2, harness::echoOf('2'));
    add(XK_h, harness::kHelp);
    state.pairKey = '3';
    add(XK_3, harness::echoOf('3'));
    state.leftFirst = false;
    add(XK_T, "");
    add(XK_h, harness::kHelp);
    state.pairKey = '4';
    add(XK_4, harness::echoOf('4'));
    state.leftFirst = true;
    add(XK_t, "");
    state.pairKey = '1';
    add(XK_1, harness::echoOf('1'));
    return steps;
}

class StreamsTest : public testing::TestWithParam<StreamsCase> {};

TEST_P(StreamsTest, WindowFollowsKeysAndEscapeEndsWithZero)
{
    const StreamsCase& c = GetParam();
    // Declared ahead of app so that the variable is set before the program starts and this object
    // is destroyed after it.
    std::optional<robustness::ScopedEnv> glDebug;
    if (c.glDebug) {
        glDebug.emplace("LIBGL_DEBUG", "verbose");
    }
    TintpairApp app({}, c.streams);
    harness::ChildProcess& program = app.process();
    // Only the usual setup gives the test stdout to compare. The case with stderr closed still
    // counts as captured.
    const bool captured = c.streams.out == StreamSetup::Usual;

    // Bytes a working console must see, exactly.
    std::string printed = harness::kHelp;
    // The help text printed at start and the one from this h make the two. Waiting for both before
    // closing the reader means that the prints of the keys below meet a pipe nobody reads.
    if (c.readerQuits) {
        app.window().tapKey(XK_h);
        printed += harness::kHelp;
        ASSERT_TRUE(program.waitForOutputEquals(printed)) << "stdout: " << program.output();
        program.closeOutputReader();
    }

    for (const Step& step : keySteps()) {
        app.window().tapKey(step.keysym);
        // Once the reader has gone, printed stays at two help texts, which is what the final
        // comparison then expects.
        if (captured && !c.readerQuits) {
            printed += step.prints;
        }
        const harness::ExpectedFrame want = harness::expectedFrame(step.after);
        harness::Image last;
        // The predicate only answers yes or no while polling; last keeps an image from which the
        // failure message can tell which probes differ.
        ASSERT_TRUE(app.window().waitForImage(
            [&](const harness::Image& image) { return harness::probeFrameSilent(image, want); },
            harness::kDefaultTimeout, &last))
            << "after key " << step.keysym << ": " << harness::probesMatch(last, want).message();
    }

    app.window().tapKey(XK_Escape);
    const std::optional<ExitStatus> status = program.waitForExit(kExitTimeout);
    ASSERT_TRUE(status.has_value()) << "Escape did not end the run";
    EXPECT_TRUE(status->exited && status->code == 0) << *status;
    if (captured) {
        EXPECT_EQ(program.output(), printed);
    }
    if (c.streams.err == StreamSetup::Usual) {
        EXPECT_TRUE(robustness::noSanitizerReport(program.errorOutput()));
    }
}

std::vector<StreamsCase> streamsCases()
{
    constexpr StreamSetup kUsual = StreamSetup::Usual;
    constexpr StreamSetup kClosed = StreamSetup::Closed;
    // The three setups are stdin, stdout and stderr in that order. GL debugging is paired with a
    // closed stderr because a descriptor opened later can take the free number 2, and the
    // library's messages would then go into it.
    return {
        {"stdout_closed", {kUsual, kClosed, kUsual}, false, false},
        {"stderr_closed_gl_debug", {kUsual, kUsual, kClosed}, true, false},
        {"all_closed_gl_debug", {kClosed, kClosed, kClosed}, true, false},
        {"reader_gone_at_start", {kUsual, StreamSetup::Unread, kUsual}, false, false},
        {"reader_gone_after_lines", {kUsual, kUsual, kUsual}, false, true},
    };
}

// Google Test takes only letters, digits and underscores in these names and needs them unique,
// which the name fields must keep to.
INSTANTIATE_TEST_SUITE_P(StandardStreams, StreamsTest, testing::ValuesIn(streamsCases()),
                         [](const testing::TestParamInfo<StreamsCase>& info) { return std::string(info.param.name); });

}  // namespace
