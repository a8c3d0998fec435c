/*
 * Predicts the colours and alphas that the two overlapping triangles should leave in a window, by
 * evaluating the blending equation in double precision. A scene is resolved to a blend setting,
 * lastPasses runs one blend per triangle over the background and a second one for the overlap, and
 * expectedColours and expectedFrame repack those results as colours and as bytes. Between two
 * blends the values go through the same byte rounding that toByte applies, so the second blend
 * starts from what an 8-bit buffer could hold. Name lookups in both directions share the tables at
 * the top. Nothing here keeps state between calls.
 */
#include "harness/blend_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <ostream>
#include <stdexcept>
#include <string>

namespace harness {

namespace {

struct Named {
    Factor factor;
    const char* name;
};

// Rows are matched by their factor, so their order is free, but the size must equal the number of
// rows: a spare row would carry a null name, which factorNamed would then compare with a string.
constexpr std::array<Named, 15> kFactorNames = {{
    {Factor::Zero, "GL_ZERO"},
    {Factor::One, "GL_ONE"},
    {Factor::SourceColour, "GL_SRC_COLOR"},
    {Factor::OneMinusSourceColour, "GL_ONE_MINUS_SRC_COLOR"},
    {Factor::DestinationColour, "GL_DST_COLOR"},
    {Factor::OneMinusDestinationColour, "GL_ONE_MINUS_DST_COLOR"},
    {Factor::SourceAlpha, "GL_SRC_ALPHA"},
    {Factor::OneMinusSourceAlpha, "GL_ONE_MINUS_SRC_ALPHA"},
    {Factor::DestinationAlpha, "GL_DST_ALPHA"},
    {Factor::OneMinusDestinationAlpha, "GL_ONE_MINUS_DST_ALPHA"},
    {Factor::ConstantColour, "GL_CONSTANT_COLOR"},
    {Factor::OneMinusConstantColour, "GL_ONE_MINUS_CONSTANT_COLOR"},
    {Factor::ConstantAlpha, "GL_CONSTANT_ALPHA"},
    {Factor::OneMinusConstantAlpha, "GL_ONE_MINUS_CONSTANT_ALPHA"},
    {Factor::SourceAlphaSaturate, "GL_SRC_ALPHA_SATURATE"},
}};

// Indexed by the enumerator's value, so the order must be that of Equation's declaration.
constexpr std::array<const char*, 5> kEquationNames = {"GL_FUNC_ADD", "GL_FUNC_SUBTRACT", "GL_FUNC_REVERSE_SUBTRACT",
                                                       "GL_MIN", "GL_MAX"};

double clampUnit(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

Rgba uniform(double v)
{
    return {v, v, v, v};
}

Rgba oneMinus(const Rgba& v)
{
    return {1.0 - v.r, 1.0 - v.g, 1.0 - v.b, 1.0 - v.a};
}

bool isConstantColour(Factor f)
{
    return f == Factor::ConstantColour || f == Factor::OneMinusConstantColour;
}

bool isConstantAlpha(Factor f)
{
    return f == Factor::ConstantAlpha || f == Factor::OneMinusConstantAlpha;
}

// One channel before the clamp, so the result may lie outside [0, 1]: subtracting 1 * 1 from 0.5 *
// 1 gives -0.5. Min and Max compare the bare values and ignore both factors.
double combine(Equation e, double source, double sourceFactor, double destination, double destinationFactor)
{
    switch (e) {
    case Equation::Add:
        return source * sourceFactor + destination * destinationFactor;
    case Equation::Subtract:
        return source * sourceFactor - destination * destinationFactor;
    case Equation::ReverseSubtract:
        return destination * destinationFactor - source * sourceFactor;
    case Equation::Min:
        return std::min(source, destination);
    case Equation::Max:
        return std::max(source, destination);
    }
    // Reached only by a value that is none of the enumerators.
    return 0.0;
}

// The byte a buffer stores, read back as the next blend's destination.
double stored(double v)
{
    return toByte(v) / 255.0;
}

Rgba withAlpha(Colour c, double a)
{
    return {c.r, c.g, c.b, a};
}

Colour colourOf(const Rgba& v)
{
    return {v.r, v.g, v.b};
}

}  // namespace

int toByte(double value)
{
    // Clamping comes first, so the result stays within 0 to 255. lround takes halves away from
    // zero: 0.5 gives 127.5 and so 128.
    return static_cast<int>(std::lround(clampUnit(value) * 255.0));
}

Rgb toRgb(Colour c)
{
    return {toByte(c.r), toByte(c.g), toByte(c.b)};
}

const char* factorName(Factor f)
{
    for (const Named& named : kFactorNames) {
        if (named.factor == f) {
            return named.name;
        }
    }
    return "";
}

const char* equationName(Equation e)
{
    // at() throws std::out_of_range for a value beyond the table.
    return kEquationNames.at(static_cast<std::size_t>(e));
}

std::optional<Factor> factorNamed(const std::string& name)
{
    for (const Named& named : kFactorNames) {
        if (name == named.name) {
            return named.factor;
        }
    }
    return std::nullopt;
}

std::optional<Equation> equationNamed(const std::string& name)
{
    for (const Equation e : kEquations) {
        if (name == equationName(e)) {
            return e;
        }
    }
    return std::nullopt;
}

std::ostream& operator<<(std::ostream& out, Factor f)
{
    return out << factorName(f);
}

bool allowedAsDestination(Factor f)
{
    return f != Factor::SourceAlphaSaturate;
}

bool mixesConstants(Factor source, Factor destination)
{
    // The pair is refused in either order, with or without the "one minus" on each side; two
    // constant-colour factors, or two constant-alpha ones, may go together.
    return (isConstantColour(source) && isConstantAlpha(destination)) ||
           (isConstantAlpha(source) && isConstantColour(destination));
}

std::string pairName(const ModelPair& pair)
{
    return std::string(factorName(pair.source)) + ", " + factorName(pair.destination);
}

bool isBlendKey(char key)
{
    return std::any_of(kModelPairs.begin(), kModelPairs.end(), [key](const ModelPair& p) { return p.key == key; });
}

const ModelPair& blendPairForKey(char key)
{
    // Iterating by reference matters: the result refers to the table's own row, which lives as
    // long as the program, and not to a copy local to the loop.
    for (const ModelPair& pair : kModelPairs) {
        if (pair.key == key) {
            return pair;
        }
    }
    throw std::invalid_argument(std::string("no blend pair on key ") + key);
}

// Colour and alpha get the same factors, as glBlendFunc sets them; the equation stays Add and the
// constant all zeros from BlendSetting's defaults.
BlendSetting settingOf(const ModelPair& pair)
{
    BlendSetting setting;
    setting.sourceRgb = setting.sourceAlpha = pair.source;
    setting.destinationRgb = setting.destinationAlpha = pair.destination;
    return setting;
}

// The colour factors carry their alpha in the last channel and the alpha factors repeat one value
// in all four, so a caller can take either the colour's channels or only the alpha from the same
// call.
Rgba factorValue(Factor f, const Rgba& s, const Rgba& d, const Rgba& c)
{
    switch (f) {
    case Factor::Zero:
        return uniform(0.0);
    case Factor::One:
        return uniform(1.0);
    case Factor::SourceColour:
        return s;
    case Factor::OneMinusSourceColour:
        return oneMinus(s);
    case Factor::DestinationColour:
        return d;
    case Factor::OneMinusDestinationColour:
        return oneMinus(d);
    case Factor::SourceAlpha:
        return uniform(s.a);
    case Factor::OneMinusSourceAlpha:
        return uniform(1.0 - s.a);
    case Factor::DestinationAlpha:
        return uniform(d.a);
    case Factor::OneMinusDestinationAlpha:
        return uniform(1.0 - d.a);
    case Factor::ConstantColour:
        return c;
    case Factor::OneMinusConstantColour:
        return oneMinus(c);
    case Factor::ConstantAlpha:
        return uniform(c.a);
    case Factor::OneMinusConstantAlpha:
        return uniform(1.0 - c.a);
    case Factor::SourceAlphaSaturate: {
        // Over a destination alpha of 1, f is 0 and the source adds no colour; over 0 with a
        // source alpha of 0.5, f is 0.5. The alpha channel's own factor is 1 in both cases.
        const double f = std::min(s.a, 1.0 - d.a);
        return {f, f, f, 1.0};
    }
    }
    return uniform(0.0);
}

Pass blendPass(const Rgba& destination, const Rgba& source, const BlendSetting& setting)
{
    const Rgba& c = setting.constant;
    Pass pass{source,
              destination,
              factorValue(setting.sourceRgb, source, destination, c),
              factorValue(setting.destinationRgb, source, destination, c),
              {}};
    // The calls above filled all four channels from the colour's factors; alpha has factors of its
    // own, so its channel is replaced before anything is combined.
    pass.sourceFactor.a = factorValue(setting.sourceAlpha, source, destination, c).a;
    pass.destinationFactor.a = factorValue(setting.destinationAlpha, source, destination, c).a;
    const Rgba& fs = pass.sourceFactor;
    const Rgba& fd = pass.destinationFactor;
    const Equation e = setting.equation;
    pass.result = {clampUnit(combine(e, source.r, fs.r, destination.r, fd.r)),
                   clampUnit(combine(e, source.g, fs.g, destination.g, fd.g)),
                   clampUnit(combine(e, source.b, fs.b, destination.b, fd.b)),
                   clampUnit(combine(e, source.a, fs.a, destination.a, fd.a))};
    return pass;
}

Rgba blend(const Rgba& destination, const Rgba& source, const BlendSetting& setting)
{
    return blendPass(destination, source, setting).result;
}

Colour blend(Colour destination, Colour source, double alpha, const ModelPair& pair)
{
    // The destination alpha is 1, as a window without an alpha channel reads it, and the result's
    // alpha is dropped.
    return colourOf(blend(withAlpha(destination, 1.0), withAlpha(source, alpha), settingOf(pair)));
}

BlendSetting SceneState::blendSetting() const
{
    // A setting of the scene's own wins and pairKey is then not looked up; without one, a key that
    // has no pair throws.
    return setting ? *setting : settingOf(blendPairForKey(pairKey));
}

Passes lastPasses(const SceneState& state)
{
    const BlendSetting setting = state.blendSetting();
    // What the buffer holds after a blend, as the next one reads it: bytes,
    // and without an alpha channel an alpha of 1.
    const auto held = [&state](const Rgba& v) {
        return Rgba{stored(v.r), stored(v.g), stored(v.b), state.windowAlpha ? stored(v.a) : 1.0};
    };
    // The clear's alpha is 0, which held keeps only if the window stores alpha and otherwise turns
    // into 1.
    const Rgba background = held(withAlpha(state.background, 0.0));
    const Rgba left = withAlpha(state.left, state.leftAlpha);
    const Rgba right = withAlpha(state.right, state.rightAlpha);
    // The overlap is left empty here because it needs the result of whichever triangle is drawn
    // first.
    Passes passes{{}, blendPass(background, left, setting), blendPass(background, right, setting)};
    // The first triangle's result is the second one's destination. At the default state red is 0.5
    // after the yellow, held as 128/255, and the cyan halves it to 64/255.
    passes.overlap = state.leftFirst ? blendPass(held(passes.left.result), right, setting)
                                     : blendPass(held(passes.right.result), left, setting);
    return passes;
}

ExpectedColours expectedColours(const SceneState& state)
{
    const Passes passes = lastPasses(state);
    const Rgba background{stored(state.background.r), stored(state.background.g), stored(state.background.b), 0.0};
    const auto shown = [&state](const Rgba& v) { return Rgba{v.r, v.g, v.b, state.windowAlpha ? v.a : 1.0}; };
    const Rgba& overlap = passes.overlap.result;
    const Rgba& left = passes.left.result;
    const Rgba& right = passes.right.result;
    // Positional, so the order must follow ExpectedColours' fields. The marker takes the first
    // triangle's result because it is blended once over the background in that same colour.
    return {colourOf(overlap),
            colourOf(left),
            colourOf(right),
            colourOf(background),
            colourOf(state.leftFirst ? left : right),
            shown(overlap),
            shown(left),
            shown(right),
            shown(background)};
}

ExpectedFrame expectedFrame(const SceneState& state)
{
    const ExpectedColours c = expectedColours(state);
    return {toRgb(c.overlap), toRgb(c.leftOnly), toRgb(c.rightOnly), toRgb(c.background), toRgb(c.marker)};
}

double alphaAtRow(int y, int windowHeight)
{
    // Rows count down from the top, so row 60 of 300 gives 0.8. A pointer dragged outside the
    // window is clamped: row -30 gives 1 and row 330 gives 0. The height must not be 0.
    return clampUnit(1.0 - static_cast<double>(y) / static_cast<double>(windowHeight));
}

std::string readoutText(double alpha)
{
    std::array<char, 32> text{};
    // The trip through float can move a value lying close to a half hundredth to the other side,
    // and so change the last digit printed.
    static_cast<void>(
        std::snprintf(text.data(), text.size(), "A = %.2f", static_cast<double>(static_cast<float>(alpha))));
    return text.data();
}

}  // namespace harness
