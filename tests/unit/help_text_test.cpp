#include <gtest/gtest.h>

#include <string>

#include "app/help_text.h"
#include "input/keyboard.h"

TEST(HelpText, PrintsTheEightLinesInOrder)
{
    testing::internal::CaptureStdout();
    printHelp();
    const std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(printed,
              "\n"
              "Mouse drag in left part - left triangle alpha\n"
              "Mouse drag in right part - right triangle alpha\n"
              "T - Switch the order of triangles\n"
              "1 - glBlendFunc (GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA)\n"
              "2 - glBlendFunc (GL_SRC_ALPHA, GL_ONE)\n"
              "3 - glBlendFunc (GL_SRC_ALPHA, GL_ZERO)\n"
              "4 - glBlendFunc (GL_ONE, GL_ZERO)\n");
}

TEST(HelpText, BlendEchoesAreTheLastFourHelpLines)
{
    for (std::size_t i = 0; i < kBlendPairCount; ++i) {
        EXPECT_EQ(kBlendPairs.at(i).echo, kHelpLines.at(kHelpLineCount - kBlendPairCount + i)) << "pair " << i + 1;
    }
}

TEST(HelpText, LinesContainNoConversion)
{
    // Each line is printed verbatim; a stray '%' would change the output.
    for (const char* line : kHelpLines) {
        EXPECT_EQ(std::string(line).find('%'), std::string::npos) << line;
    }
}

TEST(HelpText, WindowTitle)
{
    EXPECT_STREQ(kWindowTitle, "tintPair  mousedrag alpha, t toggle order, h help, 1,2,3,4 blendFunctions");
}
