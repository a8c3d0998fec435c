// Start-up, the console texts and the keys that print or quit.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "harness/program_text.h"
#include "harness/tintpair_app.h"

namespace {

using harness::TintpairApp;

using harness::echoOf;
using harness::kHelp;

// Typed behind the key under test: once its echo is there, so is anything
// the key before it printed.
constexpr char kTrailerKey = harness::kModelPairs.back().key;

struct StartCase {
    const char* name;
    std::vector<std::string> args;
};

// Failure messages name the case.
void PrintTo(const StartCase& c, std::ostream* out)
{
    *out << c.name;
}

class StartTest : public testing::TestWithParam<StartCase> {};

// The toolkit takes its own options and the program ignores the rest, so
// every start looks the same.
TEST_P(StartTest, OpensTheTitledWindowAndPrintsTheHelp)
{
    TintpairApp app(GetParam().args);
    EXPECT_EQ(app.window().title(), harness::kTintpairTitle);
    EXPECT_EQ(app.window().size(), harness::kStartSize);
    EXPECT_TRUE(app.process().waitForOutputEquals(kHelp)) << "stdout: " << app.process().output();
}

INSTANTIATE_TEST_SUITE_P(Args, StartTest,
                         testing::Values(StartCase{"none", {}}, StartCase{"toolkit_position", {"-geometry", "+120+80"}},
                                         StartCase{"unknown", {"extra", "--flag", "-x"}}),
                         [](const testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

struct KeyCase {
    std::string name;
    unsigned long keysym;
    std::string prints;
};

void PrintTo(const KeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeyOutputTest : public testing::TestWithParam<KeyCase> {};

// Key events reach the program in order, so once the echo of a later key has
// arrived, anything the key under test printed is there before it.
TEST_P(KeyOutputTest, PrintsExactlyItsText)
{
    const KeyCase& c = GetParam();
    TintpairApp app;
    ASSERT_TRUE(app.process().waitForOutputEquals(kHelp)) << "stdout: " << app.process().output();

    app.window().tapKey(c.keysym);
    app.window().tapKey(static_cast<unsigned long>(kTrailerKey));

    const std::string want = kHelp + c.prints + echoOf(kTrailerKey);
    EXPECT_TRUE(app.process().waitForOutputEquals(want))
        << "stdout after the help text: " << app.process().output().substr(kHelp.size());
}

std::vector<KeyCase> keyCases()
{
    // Every pair's key echoes it (keysyms of ASCII characters are their
    // codes); every other digit prints nothing.
    std::vector<KeyCase> cases;
    cases.reserve(harness::kModelPairs.size());
    for (const harness::ModelPair& pair : harness::kModelPairs) {
        cases.push_back({std::string("pair_") + pair.key, static_cast<unsigned long>(pair.key), echoOf(pair)});
    }
    for (char digit = '0'; digit <= '9'; ++digit) {
        if (!harness::isBlendKey(digit)) {
            cases.push_back({std::string("digit_") + digit, static_cast<unsigned long>(digit), ""});
        }
    }
    const std::vector<KeyCase> others = {
        {"h", XK_h, kHelp},
        {"H", XK_H, ""},
        {"T", XK_T, ""},
        {"t", XK_t, ""},
        {"a", XK_a, ""},
        {"space", XK_space, ""},
        {"backspace", XK_BackSpace, ""},
        {"delete", XK_Delete, ""},
        // Keys the toolkit reports only as special keys.
        {"left_arrow", XK_Left, ""},
        {"f1", XK_F1, ""},
    };
    cases.insert(cases.end(), others.begin(), others.end());
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Keys, KeyOutputTest, testing::ValuesIn(keyCases()),
                         [](const testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

struct QuitCase {
    const char* name;
    std::vector<unsigned long> before;
    std::string printedBefore;
};

void PrintTo(const QuitCase& c, std::ostream* out)
{
    *out << c.name;
}

class EscapeTest : public testing::TestWithParam<QuitCase> {};

// Escape ends the run at once with status 0 and adds nothing to stdout.
TEST_P(EscapeTest, ExitsWithZeroAndPrintsNothingMore)
{
    const QuitCase& c = GetParam();
    TintpairApp app;
    for (unsigned long keysym : c.before) {
        app.window().tapKey(keysym);
    }
    const std::string printed = kHelp + c.printedBefore;
    ASSERT_TRUE(app.process().waitForOutputEquals(printed)) << "stdout: " << app.process().output();

    app.window().tapKey(XK_Escape);

    const auto status = app.process().waitForExit();
    ASSERT_TRUE(status.has_value()) << "still running after Escape";
    EXPECT_TRUE(status->exited) << *status;
    EXPECT_EQ(status->code, 0);
    EXPECT_EQ(app.process().output(), printed);
}

INSTANTIATE_TEST_SUITE_P(Runs, EscapeTest,
                         testing::Values(QuitCase{"at_start", {}, ""},
                                         QuitCase{"after_keys", {XK_2, XK_T, XK_h}, echoOf('2') + kHelp}),
                         [](const testing::TestParamInfo<QuitCase>& info) { return std::string(info.param.name); });

}  // namespace
