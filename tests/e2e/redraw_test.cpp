// Input shows at once: the handlers ask for a frame themselves, with no
// other event needed to bring it.

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "harness/tintpair_app.h"

namespace {

using harness::TintpairApp;

struct InputCase {
    const char* name;
    std::function<void(TintpairApp&)> send;
};

// Failure messages name the case.
void PrintTo(const InputCase& c, std::ostream* out)
{
    *out << c.name;
}

class RedrawTest : public testing::TestWithParam<InputCase> {};

TEST_P(RedrawTest, InputBringsAFrame)
{
    TintpairApp app;
    const auto frame = app.frameAfter([&] { GetParam().send(app); });
    EXPECT_TRUE(frame.has_value()) << "no frame drawn after the input";
}

std::vector<InputCase> inputCases()
{
    const auto key = [](unsigned long keysym) { return [keysym](TintpairApp& app) { app.window().tapKey(keysym); }; };
    return {
        {"drag",
         [](TintpairApp& app) {
             app.drag({75, 150}, {75, 60});
         }},
        {"key_t", key(XK_t)},
        {"key_2", key(XK_2)},
        {"key_h", key(XK_h)},
        // Keys without an action ask for a frame too.
        {"key_H", key(XK_H)},
        {"key_0", key(XK_0)},
        {"key_a", key(XK_a)},
    };
}

INSTANTIATE_TEST_SUITE_P(Inputs, RedrawTest, testing::ValuesIn(inputCases()),
                         [](const testing::TestParamInfo<InputCase>& info) { return std::string(info.param.name); });

}  // namespace
