// The keys against the harness's blending model: every pair the model has is
// on its key with its factors and echo, and no other byte picks one.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <optional>
#include <string>

#include "core/blend_pairs.h"
#include "core/viewer_state.h"
#include "harness/blend_model.h"
#include "harness/program_text.h"
#include "input/keyboard.h"

using tintpair::BlendPair;
using tintpair::commandForKey;
using tintpair::kBlendPairCount;
using tintpair::kBlendPairs;
using tintpair::KeyAction;
using tintpair::KeyCommand;
using tintpair::kStartBlendPair;
using tintpair::toggleOrder;
using tintpair::ViewerState;

namespace {

constexpr unsigned char kEscape = 27;

// Puts a GL factor in the model's terms so the two tables can be compared. An unlisted factor
// gives nullopt, which equals no model factor, so the comparison fails instead of passing
// unnoticed.
std::optional<harness::Factor> modelFactor(GLenum factor)
{
    switch (factor) {
    case GL_ZERO:
        return harness::Factor::Zero;
    case GL_ONE:
        return harness::Factor::One;
    case GL_SRC_ALPHA:
        return harness::Factor::SourceAlpha;
    case GL_ONE_MINUS_SRC_ALPHA:
        return harness::Factor::OneMinusSourceAlpha;
    default:
        return std::nullopt;
    }
}

}  // namespace

TEST(BlendKeys, EveryModelPairOnItsKeyWithItsFactorsAndEcho)
{
    // The loop walks the model's pairs only, so a surplus pair in the program's table would show
    // up nowhere but in this count.
    ASSERT_EQ(kBlendPairCount, harness::kModelPairs.size());
    for (const harness::ModelPair& want : harness::kModelPairs) {
        const KeyCommand command = commandForKey(static_cast<unsigned char>(want.key));
        // Fatal, because blendIndex is used as a table index next and has meaning only for a Blend
        // command.
        ASSERT_EQ(command.action, KeyAction::Blend) << "key " << want.key;
        const BlendPair& pair = kBlendPairs.at(command.blendIndex);
        // A factor new to the model needs its case in modelFactor.
        EXPECT_EQ(modelFactor(pair.source), want.source) << "key " << want.key;
        EXPECT_EQ(modelFactor(pair.destination), want.destination) << "key " << want.key;
        EXPECT_EQ(pair.echo, harness::echoOf(want));
    }
}

TEST(BlendKeys, StartPairIsTheModelsFirst)
{
    EXPECT_EQ(modelFactor(kStartBlendPair.source), harness::kModelPairs.front().source);
    EXPECT_EQ(modelFactor(kStartBlendPair.destination), harness::kModelPairs.front().destination);
}

TEST(CommandTable, EveryByteDoesWhatItsKeyIsFor)
{
    // The counter is an int because an unsigned char would wrap from 255 to 0 and the loop would
    // never end.
    for (int value = 0; value < 256; ++value) {
        const auto key = static_cast<unsigned char>(value);
        KeyAction want = KeyAction::None;
        if (key == kEscape) {
            want = KeyAction::Quit;
        } else if (harness::isBlendKey(static_cast<char>(key))) {
            want = KeyAction::Blend;
        } else if (key == 'T' || key == 't') {
            want = KeyAction::ToggleOrder;
        } else if (key == 'h') {
            want = KeyAction::Help;
        }
        EXPECT_EQ(commandForKey(key).action, want) << "key " << value;
    }
}

TEST(ToggleOrder, FlipsTheOrderBackAndForth)
{
    ViewerState state;
    // Both expectations below assume a fresh state that draws the left side first.
    ASSERT_TRUE(state.leftFirst);
    toggleOrder(state);
    EXPECT_FALSE(state.leftFirst);
    toggleOrder(state);
    EXPECT_TRUE(state.leftFirst);
}
