// Started with standard descriptors closed, or with a console reader that
// goes away: the window works all the same and Escape ends the run with 0.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "e2e_support.h"
#include "robustness_support.h"
#include "x_driver.h"

namespace {

using xdriver::ChildStreams;
using xdriver::ExitStatus;
using xdriver::StreamSetup;
using xdriver::TintpairApp;

constexpr xdriver::Duration kExitTimeout{20000};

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
    e2e::SceneState after;
};

std::vector<Step> keySteps()
{
    e2e::SceneState state;
    std::vector<Step> steps;
    const auto add = [&](unsigned long keysym, const std::string& prints) { steps.push_back({keysym, prints, state}); };
    state.pairKey = '2';
    add(XK_2, e2e::kEcho2);
    add(XK_h, e2e::kHelp);
    state.pairKey = '3';
    add(XK_3, e2e::kEcho3);
    state.leftFirst = false;
    add(XK_T, "");
    add(XK_h, e2e::kHelp);
    state.pairKey = '4';
    add(XK_4, e2e::kEcho4);
    state.leftFirst = true;
    add(XK_t, "");
    state.pairKey = '1';
    add(XK_1, e2e::kEcho1);
    return steps;
}

class StreamsTest : public testing::TestWithParam<StreamsCase> {};

TEST_P(StreamsTest, WindowFollowsKeysAndEscapeEndsWithZero)
{
    const StreamsCase& c = GetParam();
    std::optional<robustness::ScopedEnv> glDebug;
    if (c.glDebug) {
        glDebug.emplace("LIBGL_DEBUG", "verbose");
    }
    TintpairApp app({}, c.streams);
    xdriver::ChildProcess& program = app.process();
    const bool captured = c.streams.out == StreamSetup::Usual;

    // Bytes a working console must see, exactly.
    std::string printed = e2e::kHelp;
    if (c.readerQuits) {
        app.window().tapKey(XK_h);
        printed += e2e::kHelp;
        ASSERT_TRUE(program.waitForOutputEquals(printed)) << "stdout: " << program.output();
        program.closeOutputReader();
    }

    for (const Step& step : keySteps()) {
        app.window().tapKey(step.keysym);
        if (captured && !c.readerQuits) {
            printed += step.prints;
        }
        const e2e::ExpectedFrame want = e2e::expectedFrame(step.after);
        xdriver::Image last;
        ASSERT_TRUE(app.window().waitForImage(
            [&](const xdriver::Image& image) { return static_cast<bool>(e2e::probesMatch(image, want)); },
            xdriver::kDefaultTimeout, &last))
            << "after key " << step.keysym << ": " << e2e::probesMatch(last, want).message();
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
    return {
        {"stdout_closed", {kUsual, kClosed, kUsual}, false, false},
        {"stderr_closed_gl_debug", {kUsual, kUsual, kClosed}, true, false},
        {"all_closed_gl_debug", {kClosed, kClosed, kClosed}, true, false},
        {"reader_gone_at_start", {kUsual, StreamSetup::Unread, kUsual}, false, false},
        {"reader_gone_after_lines", {kUsual, kUsual, kUsual}, false, true},
    };
}

INSTANTIATE_TEST_SUITE_P(StandardStreams, StreamsTest, testing::ValuesIn(streamsCases()),
                         [](const testing::TestParamInfo<StreamsCase>& info) { return std::string(info.param.name); });

}  // namespace
