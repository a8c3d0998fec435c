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
#include "lesson/factors.h"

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

// The model's factor of the GL name the page's lesson gives the value.
std::optional<harness::Factor> modelFactor(GLenum factor)
{
    return harness::factorNamed(tintpair::lesson::factorName(factor));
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

// What a key's glBlendFunc sets, the program's state keeps: both kinds of
// factor, the equation and the constant as they were.
TEST(BlendKeys, APairSetsBothKindsOfFactorAndNothingElse)
{
    for (const BlendPair& pair : kBlendPairs) {
        tintpair::BlendState blend;
        blend.equation = GL_FUNC_SUBTRACT;
        blend.constantAlpha = 0.5F;
        tintpair::setBlendFunc(blend, pair.source, pair.destination);
        EXPECT_EQ(blend.sourceRgb, pair.source);
        EXPECT_EQ(blend.sourceAlpha, pair.source);
        EXPECT_EQ(blend.destinationRgb, pair.destination);
        EXPECT_EQ(blend.destinationAlpha, pair.destination);
        EXPECT_EQ(blend.equation, static_cast<GLenum>(GL_FUNC_SUBTRACT));
        EXPECT_EQ(blend.constantAlpha, 0.5F);
    }
    // At start, the start pair.
    const ViewerState start;
    EXPECT_EQ(start.blend.sourceRgb, kStartBlendPair.source);
    EXPECT_EQ(start.blend.destinationAlpha, kStartBlendPair.destination);
    EXPECT_EQ(start.blend.equation, static_cast<GLenum>(GL_FUNC_ADD));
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
