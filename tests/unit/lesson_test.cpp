// The page's lesson against the harness's blending model: the same factors
// and equations, each factor's value, and the colour it predicts for every
// region of the picture in every state the page can reach, at many alphas.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>

#include "harness/blend_model.h"
#include "harness/colour.h"
#include "harness/scene.h"
#include "lesson/factors.h"
#include "lesson/picture.h"
#include "lesson_support.h"

namespace lesson = tintpair::lesson;
using lesson_test::describe;
using lesson_test::viewerStateOf;

namespace {

// The lesson computes with the three decimals it shows, the model with the
// values themselves: where that rounding crosses a byte's half in the
// first blend, the overlap's second carries it, two bytes apart at most.
constexpr int kByteTolerance = 2;

std::string bytesText(const std::array<int, 4>& v)
{
    return "(" + std::to_string(v[0]) + ", " + std::to_string(v[1]) + ", " + std::to_string(v[2]) + ", " +
           std::to_string(v[3]) + ")";
}

// Each region's bytes, the lesson's against the model's.
void expectRegions(const harness::SceneState& s)
{
    // Both sides start from the same model state: the lesson through its conversion, the model
    // directly.
    const tintpair::ViewerState state = viewerStateOf(s);
    const harness::ExpectedColours want = harness::expectedColours(s);
    const struct {
        lesson::Region region;
        harness::Rgba colour;
    } regions[] = {{lesson::Region::Overlap, want.overlapAlpha},
                   {lesson::Region::LeftAlone, want.leftOnlyAlpha},
                   {lesson::Region::RightAlone, want.rightOnlyAlpha},
                   {lesson::Region::Background, want.backgroundAlpha}};
    for (const auto& [region, colour] : regions) {
        // The lesson already holds whole bytes, while the model's components are rounded to bytes
        // here. Alpha is compared as the fourth one.
        const std::array<int, 4> predicted = lesson::pixelStory(state, region).stored;
        const std::array<int, 4> model = {harness::toByte(colour.r), harness::toByte(colour.g),
                                          harness::toByte(colour.b), harness::toByte(colour.a)};
        for (std::size_t c = 0; c < 4; ++c) {
            // A fatal assertion leaves only this function, so callers that loop must ask
            // HasFatalFailure themselves to stop.
            ASSERT_LE(std::abs(predicted.at(c) - model.at(c)), kByteTolerance)
                << describe(s) << ", region " << static_cast<int>(region) << ": predicted " << bytesText(predicted)
                << ", the model has " << bytesText(model);
        }
    }
}

}  // namespace

TEST(LessonFactors, TheModelsFactorsAndEquationsWithTheirNames)
{
    // Equal sizes, together with finding the model's names one by one below, show that the lesson
    // has no factor beyond the model's.
    ASSERT_EQ(lesson::kFactors.size(), harness::kFactors.size());
    for (const harness::Factor f : harness::kFactors) {
        // Goes from name to GL value and back to an entry. If two entries shared a value, the
        // lookup could return the wrong one, and the name check would catch it.
        const lesson::Factor* factor = lesson::findFactor(lesson_test::glFactor(f));
        ASSERT_NE(factor, nullptr) << f;
        EXPECT_EQ(std::string(factor->name), harness::factorName(f));
        EXPECT_EQ(factor->asDestination, harness::allowedAsDestination(f)) << f;
    }
    ASSERT_EQ(lesson::kEquations.size(), harness::kEquations.size());
    for (const harness::Equation e : harness::kEquations) {
        EXPECT_STREQ(lesson::equationName(lesson_test::glEquation(e)), harness::equationName(e));
    }
}

// Every factor at inputs that exercise each channel on its own; the
// inputs are whole thousandths, so the values agree exactly.
TEST(LessonFactors, EachFactorsValueIsTheModels)
{
    const std::array<std::array<double, 4>, 5> inputs = {{{0.0, 0.0, 0.0, 0.0},
                                                          {1.0, 1.0, 1.0, 1.0},
                                                          {0.25, 0.5, 0.75, 0.8},
                                                          {0.9, 0.1, 0.333, 0.002},
                                                          {0.6, 0.4, 0.2, 1.0}}};
    const auto rgba = [](const std::array<double, 4>& v) { return harness::Rgba{v[0], v[1], v[2], v[3]}; };
    const auto milli = [](const std::array<double, 4>& v) {
        return lesson::Rgba{lesson::toMilli(v[0]), lesson::toMilli(v[1]), lesson::toMilli(v[2]), lesson::toMilli(v[3])};
    };
    for (const harness::Factor f : harness::kFactors) {
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            // Source, destination and constant come from three different rows, wrapping at the
            // end: for i = 2 they are rows 2, 3 and 0. A factor that reads the wrong input
            // therefore meets other numbers.
            const auto& s = inputs.at(i);
            const auto& d = inputs.at((i + 1) % inputs.size());
            const auto& c = inputs.at((i + 3) % inputs.size());
            const harness::Rgba want = harness::factorValue(f, rgba(s), rgba(d), rgba(c));
            const lesson::Rgba got = lesson::factorValue(lesson_test::glFactor(f), {milli(s), milli(d), milli(c)});
            const std::array<double, 4> wanted = {want.r, want.g, want.b, want.a};
            for (std::size_t channel = 0; channel < 4; ++channel) {
                // The tolerance covers only floating-point noise: 1 - 0.8 is 0.19999999999999996
                // in double, while 200 thousandths give 0.2.
                EXPECT_NEAR(got.at(channel) / 1000.0, wanted.at(channel), 1e-9)
                    << f << ", inputs " << i << ", channel " << channel;
            }
        }
    }
}

TEST(LessonPicture, EveryStateOfTheSweepAsTheModelHasIt)
{
    for (const harness::SceneState& s : lesson_test::sweepStates()) {
        expectRegions(s);
        // Stops at the first state that fails, as the sweep is long and one fault would likely
        // repeat through much of it.
        if (HasFatalFailure()) {
            return;
        }
    }
}

// The alphas a drag gives in a 300-pixel window, every row, against the
// sliders' hundredths, for the presets and a few other pairs, both orders.
TEST(LessonPicture, AtEveryDragHeightAndEveryHundredth)
{
    using harness::Factor;
    // A preset is chosen by its key alone; the two extra pairs further down have no preset to name
    // and bring a whole setting instead.
    std::vector<harness::SceneState> pairs;
    for (const harness::ModelPair& pair : harness::kModelPairs) {
        harness::SceneState s;
        s.pairKey = pair.key;
        pairs.push_back(s);
    }
    for (const auto& [source, destination] : {std::pair{Factor::DestinationColour, Factor::OneMinusSourceColour},
                                              std::pair{Factor::SourceAlphaSaturate, Factor::SourceAlpha}}) {
        harness::SceneState s;
        s.setting = harness::settingOf({'5', source, destination});
        pairs.push_back(s);
    }
    // Taken by value, since the loops below overwrite the order and both alphas.
    for (harness::SceneState s : pairs) {
        for (const bool leftFirst : {true, false}) {
            s.leftFirst = leftFirst;
            // Runs up to and including the height, so both ends of the drag are tried: 301 rows in
            // a window 300 high.
            for (int row = 0; row <= harness::kStartSize.height; ++row) {
                // Rounded to float before it is stored, so the model computes with the very value
                // that the program's state will hold, and no difference comes from the conversion.
                s.leftAlpha = static_cast<float>(harness::alphaAtRow(row, harness::kStartSize.height));
                // Every tenth row takes all 101 hundredths, the others only 0, 25, 50, 75 and 100.
                // With 300 pixels that is 31 x 101 + 270 x 5 = 4481 states for each pair and
                // order, where the full grid would need 301 x 101 = 30401.
                for (int hundredths = 0; hundredths <= 100; hundredths += (row % 10 == 0 ? 1 : 25)) {
                    s.rightAlpha = static_cast<float>(hundredths / 100.0);
                    expectRegions(s);
                    if (HasFatalFailure()) {
                        return;
                    }
                }
            }
        }
    }
}

// The model's probe points, in windows of three shapes.
TEST(LessonPicture, RegionsAtTheProbePoints)
{
    // Points are given in the scene's own coordinates, so one table serves all the window shapes.
    // The marker's place holds for the left triangle drawn first, which is the start state's
    // order.
    const struct {
        harness::ScenePoint at;
        lesson::Region region;
    } points[] = {{harness::kOverlapPoint, lesson::Region::Overlap},
                  {harness::kLeftOnlyPoint, lesson::Region::LeftAlone},
                  {harness::kRightOnlyPoint, lesson::Region::RightAlone},
                  {harness::kBackgroundPoint, lesson::Region::Background},
                  {{0.3, 0.86}, lesson::Region::FirstMarker},
                  {{0.2, 0.96}, lesson::Region::LeftReadout},
                  {{0.7, 0.96}, lesson::Region::RightReadout},
                  {{0.5, 0.05}, lesson::Region::Background}};
    for (const harness::Size size : {harness::Size{300, 300}, harness::Size{600, 300}, harness::Size{300, 600}}) {
        tintpair::ViewerState state;
        state.windowWidth = size.width;
        state.windowHeight = size.height;
        for (const auto& [at, region] : points) {
            // The harness turns the scene point into a pixel, and the lesson turns that pixel back
            // into a scene point. A disagreement between the two mappings, as in a window that is
            // not square, shows up as a wrong region.
            const harness::PixelPoint pixel = harness::pixelAt(at, size);
            EXPECT_EQ(lesson::regionAt(state, lesson::pixelCentre(state, pixel.x, pixel.y)), region)
                << "(" << at.x << ", " << at.y << ") in " << size.width << "x" << size.height;
        }
        // The window's right edge: right of the scene square in a wide one.
        EXPECT_EQ(lesson::regionAt(state, lesson::pixelCentre(state, size.width - 1, size.height / 2)),
                  lesson::Region::Background);
    }
    // With the order reversed the marker belongs to the other side, and its former place has to
    // read as background. The scene points are passed directly, with no pixel in between.
    tintpair::ViewerState rightFirst;
    rightFirst.leftFirst = false;
    EXPECT_EQ(lesson::regionAt(rightFirst, {0.7F, 0.86F}), lesson::Region::FirstMarker);
    EXPECT_EQ(lesson::regionAt(rightFirst, {0.3F, 0.86F}), lesson::Region::Background);
}

TEST(LessonFactors, APresetIsInForceWhileAllFourFactorsAreItsPair)
{
    for (const tintpair::BlendPair& pair : tintpair::kBlendPairs) {
        tintpair::BlendState blend;
        tintpair::setBlendFunc(blend, pair.source, pair.destination);
        // Fatal, because the next line dereferences the pointer.
        ASSERT_NE(lesson::presetInForce(blend), nullptr);
        EXPECT_EQ(lesson::presetInForce(blend)->key, pair.key);
        // The equation is not the pair's: a key sets only the factors.
        blend.equation = GL_FUNC_SUBTRACT;
        // Compares addresses, not contents: the result must be the table's own entry, which is why
        // the loop takes the pair by reference.
        EXPECT_EQ(lesson::presetInForce(blend), &pair);
        // Changes one of the four factors, which is enough to end the match. This relies on no
        // preset having GL_ONE_MINUS_DST_COLOR as its source; for such a pair the assignment would
        // change nothing.
        blend.sourceAlpha = GL_ONE_MINUS_DST_COLOR;
        EXPECT_EQ(lesson::presetInForce(blend), nullptr);
    }
    tintpair::BlendState other;
    // Here colour and alpha agree with each other, yet the pair is not in the table, so agreement
    // alone must not count as a preset.
    tintpair::setBlendFunc(other, GL_DST_COLOR, GL_ZERO);
    EXPECT_EQ(lesson::presetInForce(other), nullptr);
}

// A refusal is a message and acceptance is a null pointer. The cases look for a fragment of the
// message, so the rest of its wording may change without breaking them.
TEST(LessonFactors, WhatWebGlRefusesIsSaid)
{
    // The minmax flag says whether EXT_blend_minmax is available: GL_MIN without it is refused,
    // GL_MAX with it is taken. The value 0x1234 stands in once as a factor and once as an
    // equation, to show that unknown values are refused too.
    const struct {
        GLenum source, destination, sourceAlpha, destinationAlpha, equation;
        bool minmax;
        const char* says;  // nullptr: taken
    } cases[] = {
        {GL_CONSTANT_COLOR, GL_CONSTANT_ALPHA, GL_ONE, GL_ZERO, GL_FUNC_ADD, true, "constant-colour"},
        {GL_ONE_MINUS_CONSTANT_ALPHA, GL_CONSTANT_COLOR, GL_ONE, GL_ZERO, GL_FUNC_ADD, true, "constant-alpha"},
        // Only the colour's pair is held to it.
        {GL_ONE, GL_ZERO, GL_CONSTANT_COLOR, GL_CONSTANT_ALPHA, GL_FUNC_ADD, true, nullptr},
        {GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR, GL_ONE, GL_ZERO, GL_FUNC_ADD, true, nullptr},
        {GL_ONE, GL_SRC_ALPHA_SATURATE, GL_ONE, GL_ZERO, GL_FUNC_ADD, true, "as a source factor only"},
        {GL_ONE, GL_ZERO, GL_ONE, GL_SRC_ALPHA_SATURATE, GL_FUNC_ADD, true, "as a source factor only"},
        {GL_SRC_ALPHA_SATURATE, GL_ZERO, GL_SRC_ALPHA_SATURATE, GL_ZERO, GL_FUNC_ADD, true, nullptr},
        {GL_ONE, GL_ONE, GL_ONE, GL_ONE, GL_MIN, false, "EXT_blend_minmax"},
        {GL_ONE, GL_ONE, GL_ONE, GL_ONE, GL_MAX, true, nullptr},
        {GL_ONE, 0x1234, GL_ONE, GL_ONE, GL_FUNC_ADD, true, "Not a blend factor"},
        {GL_ONE, GL_ONE, GL_ONE, GL_ONE, 0x1234, true, "Not a blend equation"},
    };
    for (const auto& c : cases) {
        tintpair::BlendState blend;
        blend.sourceRgb = c.source;
        blend.destinationRgb = c.destination;
        blend.sourceAlpha = c.sourceAlpha;
        blend.destinationAlpha = c.destinationAlpha;
        blend.equation = c.equation;
        const char* said = lesson::refusal(blend, c.minmax);
        // Built before the result is known, so factorName is also called with the unknown 0x1234
        // and has to return a usable string for it.
        const std::string what = std::string(lesson::factorName(c.source)) + ", " + lesson::factorName(c.destination);
        if (c.says == nullptr) {
            // The message is streamed only when the check fails, and then the pointer is not null.
            EXPECT_EQ(said, nullptr) << what << ": " << said;
        } else {
            ASSERT_NE(said, nullptr) << what;
            EXPECT_NE(std::string(said).find(c.says), std::string::npos) << what << ": " << said;
        }
    }
}
