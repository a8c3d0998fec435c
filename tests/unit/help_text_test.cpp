// The program's console texts and title against the harness's own copy, which
// is written out from the blending model independently of the program.

#include <gtest/gtest.h>

#include <string>

#include "core/help_text.h"
#include "harness/program_text.h"

TEST(HelpText, PrintsWhatTheModelSays)
{
    testing::internal::CaptureStdout();
    tintpair::printHelp();
    EXPECT_EQ(testing::internal::GetCapturedStdout(), harness::kHelp);
}

TEST(HelpText, EachLineIsOnePrint)
{
    // One line per print, so a console that drops a line drops it whole.
    for (const char* line : tintpair::kHelpLines) {
        const std::string text = line;
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
    }
}

TEST(HelpText, WindowTitle)
{
    EXPECT_STREQ(tintpair::kWindowTitle, harness::kTintpairTitle);
}
