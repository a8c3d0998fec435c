/*
 * Turns states of the harness's model into the program's own and builds the list of states the
 * lesson's tests sweep. Factors and equations cross over by their GL names, so neither side's
 * numbering or order matters to the other. A test takes a model state from the sweep, converts it,
 * and asks the lesson and the model about the same scene, with a one-line description for the
 * failure message. Nothing is shared between calls: each builds and returns its own value.
 */
#include "lesson_support.h"

#include <gtest/gtest.h>

#include <sstream>

#include "lesson/factors.h"

namespace lesson_test {

GLenum glFactor(harness::Factor f)
{
    for (const tintpair::lesson::Factor& factor : tintpair::lesson::kFactors) {
        if (std::string(factor.name) == harness::factorName(f)) {
            return factor.value;
        }
    }
    // ADD_FAILURE, not FAIL: a fatal assertion needs a void function. The test is marked failed
    // and goes on with the value returned below.
    ADD_FAILURE() << "the lesson has no " << f;
    return GL_ZERO;
}

GLenum glEquation(harness::Equation e)
{
    for (const tintpair::lesson::Equation& equation : tintpair::lesson::kEquations) {
        if (std::string(equation.name) == harness::equationName(e)) {
            return equation.value;
        }
    }
    ADD_FAILURE() << "the lesson has no " << harness::equationName(e);
    return GL_FUNC_ADD;
}

// The model's numbers are narrowed to float here, so a value float cannot hold exactly, such as
// 0.8, differs slightly between the two sides.
tintpair::ViewerState viewerStateOf(const harness::SceneState& s)
{
    const harness::BlendSetting setting = s.blendSetting();
    tintpair::ViewerState state;
    state.leftFirst = s.leftFirst;
    state.leftAlpha = static_cast<float>(s.leftAlpha);
    state.rightAlpha = static_cast<float>(s.rightAlpha);
    state.windowWidth = state.windowHeight = 300;
    state.blend.sourceRgb = glFactor(setting.sourceRgb);
    state.blend.destinationRgb = glFactor(setting.destinationRgb);
    state.blend.sourceAlpha = glFactor(setting.sourceAlpha);
    state.blend.destinationAlpha = glFactor(setting.destinationAlpha);
    state.blend.equation = glEquation(setting.equation);
    const harness::Rgba& c = setting.constant;
    state.blend.constantRed = static_cast<float>(c.r);
    state.blend.constantGreen = static_cast<float>(c.g);
    state.blend.constantBlue = static_cast<float>(c.b);
    state.blend.constantAlpha = static_cast<float>(c.a);
    const auto colour = [](harness::Colour v) {
        return tintpair::Colour{static_cast<float>(v.r), static_cast<float>(v.g), static_cast<float>(v.b)};
    };
    state.colours = {colour(s.left), colour(s.right), colour(s.background)};
    state.windowAlpha = s.windowAlpha;
    return state;
}

std::string describe(const harness::SceneState& s)
{
    const harness::BlendSetting b = s.blendSetting();
    std::ostringstream out;
    out << b.sourceRgb << ", " << b.destinationRgb << " / " << b.sourceAlpha << ", " << b.destinationAlpha << ", "
        << harness::equationName(b.equation) << ", " << (s.leftFirst ? "left" : "right") << " first, alphas "
        << s.leftAlpha << " and " << s.rightAlpha << (s.windowAlpha ? ", alpha channel" : "");
    return out.str();
}

namespace {

// Uses one pair for both colour and alpha. The constant's four components all differ, so a factor
// that reads the wrong channel changes the result.
harness::SceneState withSetting(harness::Factor source, harness::Factor destination, harness::Equation e,
                                bool leftFirst, double leftAlpha, double rightAlpha)
{
    harness::SceneState s;
    harness::BlendSetting setting;
    setting.sourceRgb = setting.sourceAlpha = source;
    setting.destinationRgb = setting.destinationAlpha = destination;
    setting.equation = e;
    setting.constant = {0.2, 0.6, 1.0, 0.4};
    s.setting = setting;
    s.leftFirst = leftFirst;
    s.leftAlpha = leftAlpha;
    s.rightAlpha = rightAlpha;
    return s;
}

}  // namespace

std::vector<harness::SceneState> sweepStates()
{
    using harness::Equation;
    using harness::Factor;
    std::vector<harness::SceneState> states;
    for (const Factor source : harness::kFactors) {
        for (const Factor destination : harness::kFactors) {
            // Leaves out what WebGL refuses: a factor not allowed as destination, and a pair that
            // mixes the constant's colour with its alpha.
            if (!harness::allowedAsDestination(destination) || harness::mixesConstants(source, destination)) {
                continue;
            }
            for (const bool leftFirst : {true, false}) {
                states.push_back(withSetting(source, destination, Equation::Add, leftFirst, 0.5, 0.5));
                states.push_back(withSetting(source, destination, Equation::Add, leftFirst, 0.8, 0.3));
            }
        }
    }
    // These pairs stand in for the full grid under the other equations: four pairs in two orders
    // add eight states for each equation.
    const std::vector<std::pair<Factor, Factor>> somePairs = {{Factor::SourceAlpha, Factor::OneMinusSourceAlpha},
                                                              {Factor::One, Factor::One},
                                                              {Factor::SourceColour, Factor::DestinationColour},
                                                              {Factor::ConstantColour, Factor::OneMinusSourceAlpha}};
    for (const Equation e : harness::kEquations) {
        for (const auto& [source, destination] : somePairs) {
            for (const bool leftFirst : {true, false}) {
                states.push_back(withSetting(source, destination, e, leftFirst, 0.8, 0.3));
            }
        }
    }
    // Chosen colours and background, and the same with an alpha channel
    // and the alpha's own factors.
    const std::size_t plain = states.size();
    // The count is taken before the loop, which appends to the same vector; otherwise it would
    // sample its own additions. A step of 7 shifts through the groups of four above: indexes 0, 7,
    // 14 and 21 fall on places 0, 3, 2 and 1, so both orders and both pairs of alphas get picked.
    // Each pick adds three states.
    for (std::size_t i = 0; i < plain; i += 7) {
        // A copy, not a reference: push_back may move the vector's elements.
        harness::SceneState s = states[i];
        s.left = {0.8, 0.2, 0.4};
        s.right = {0.2, 0.4, 1.0};
        s.background = {0.6, 0.6, 0.2};
        states.push_back(s);
        s.windowAlpha = true;
        states.push_back(s);
        // The setting is present in each state here, since withSetting fills it.
        s.setting->sourceAlpha = Factor::One;
        s.setting->destinationAlpha = Factor::OneMinusSourceAlpha;
        states.push_back(s);
    }
    return states;
}

}  // namespace lesson_test
