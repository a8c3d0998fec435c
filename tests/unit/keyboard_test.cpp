#include <gtest/gtest.h>

#include <GL/gl.h>

#include "app/viewer_state.h"
#include "input/keyboard.h"

TEST(CommandTable, KeysThatAct)
{
    struct KeyCase {
        unsigned char key;
        KeyAction action;
    };
    const KeyCase cases[] = {
        {27, KeyAction::Quit},   {'1', KeyAction::Blend},       {'2', KeyAction::Blend},       {'3', KeyAction::Blend},
        {'4', KeyAction::Blend}, {'T', KeyAction::ToggleOrder}, {'t', KeyAction::ToggleOrder}, {'h', KeyAction::Help},
    };
    for (const KeyCase& c : cases) {
        EXPECT_EQ(commandForKey(c.key).action, c.action) << "key " << static_cast<int>(c.key);
    }
    for (unsigned char key = '1'; key <= '4'; ++key) {
        EXPECT_EQ(commandForKey(key).blendIndex, static_cast<std::size_t>(key - '1'));
    }
}

TEST(CommandTable, EveryOtherByteIsIgnored)
{
    for (int value = 0; value < 256; ++value) {
        const auto key = static_cast<unsigned char>(value);
        const bool acts = key == 27 || (key >= '1' && key <= '4') || key == 'T' || key == 't' || key == 'h';
        if (!acts) {
            EXPECT_EQ(commandForKey(key).action, KeyAction::None) << "key " << value;
        }
    }
}

TEST(CommandTable, BlendPairsInKeyOrder)
{
    const GLenum expected[kBlendPairCount][2] = {
        {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
        {GL_SRC_ALPHA, GL_ONE},
        {GL_SRC_ALPHA, GL_ZERO},
        {GL_ONE, GL_ZERO},
    };
    for (std::size_t i = 0; i < kBlendPairCount; ++i) {
        EXPECT_EQ(kBlendPairs.at(i).source, expected[i][0]) << "pair " << i + 1;
        EXPECT_EQ(kBlendPairs.at(i).destination, expected[i][1]) << "pair " << i + 1;
    }
}

TEST(ToggleOrder, FlipsBetweenOneAndZero)
{
    ViewerState state;
    ASSERT_EQ(state.leftFirst, 1);
    toggleOrder(state);
    EXPECT_EQ(state.leftFirst, 0);
    toggleOrder(state);
    EXPECT_EQ(state.leftFirst, 1);
    state.leftFirst = 7;  // any non-zero value counts as set
    toggleOrder(state);
    EXPECT_EQ(state.leftFirst, 0);
}

TEST(ViewerStateDefaults, StartValues)
{
    const ViewerState state;
    EXPECT_EQ(state.leftFirst, 1);
    EXPECT_FLOAT_EQ(state.leftAlpha, 0.5F);
    EXPECT_FLOAT_EQ(state.rightAlpha, 0.5F);
    EXPECT_EQ(state.windowWidth, 0);
    EXPECT_EQ(state.windowHeight, 0);
    EXPECT_FLOAT_EQ(state.anchorX, 0.0F);
}
