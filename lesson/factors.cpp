/*
 * Gives blend factors and equations their names, values and limits. The lookups search the
 * kFactors and kEquations tables and answer null for an unknown value, which the callers here
 * handle themselves. factorValue() turns a factor into four channel weights for given colours,
 * while presetInForce() and refusal() judge a whole BlendState: which preset it equals, and why
 * WebGL would not take it.
 */
#include "lesson/factors.h"

namespace tintpair::lesson {

namespace {

Rgba all(Milli value)
{
    return {value, value, value, value};
}

Rgba oneMinus(const Rgba& v)
{
    return {kOne - v[0], kOne - v[1], kOne - v[2], kOne - v[kAlpha]};
}

FactorKind kindOf(GLenum value)
{
    const Factor* factor = findFactor(value);
    // An unknown factor counts as plain, so it never clashes with a constant one.
    return factor == nullptr ? FactorKind::Plain : factor->kind;
}

bool mixesConstants(GLenum source, GLenum destination)
{
    const FactorKind a = kindOf(source);
    const FactorKind b = kindOf(destination);
    // The clash holds in either order, constant colour as source with constant alpha as
    // destination or the reverse.
    return (a == FactorKind::ConstantColour && b == FactorKind::ConstantAlpha) ||
           (a == FactorKind::ConstantAlpha && b == FactorKind::ConstantColour);
}

}  // namespace

const Factor* findFactor(GLenum value)
{
    // Iterates by reference because the address handed out must be the table entry's, not that of
    // a loop copy.
    for (const Factor& factor : kFactors) {
        if (factor.value == value) {
            return &factor;
        }
    }
    return nullptr;
}

const Equation* findEquation(GLenum value)
{
    for (const Equation& equation : kEquations) {
        if (equation.value == value) {
            return &equation;
        }
    }
    return nullptr;
}

const char* factorName(GLenum value)
{
    const Factor* factor = findFactor(value);
    // Empty, not null, for an unknown value, so the result can be added to a text without a test.
    return factor == nullptr ? "" : factor->name;
}

const char* equationName(GLenum value)
{
    const Equation* equation = findEquation(value);
    return equation == nullptr ? "" : equation->name;
}

Rgba factorValue(GLenum factor, const BlendInputs& in)
{
    const Rgba& s = in.source;
    const Rgba& d = in.destination;
    const Rgba& c = in.constant;
    switch (factor) {
    case GL_ONE:
        return all(kOne);
    case GL_SRC_COLOR:
        return s;
    case GL_ONE_MINUS_SRC_COLOR:
        return oneMinus(s);
    case GL_DST_COLOR:
        return d;
    case GL_ONE_MINUS_DST_COLOR:
        return oneMinus(d);
    case GL_SRC_ALPHA:
        // An alpha factor weighs every channel alike, so the one number is spread over all four.
        return all(s[kAlpha]);
    case GL_ONE_MINUS_SRC_ALPHA:
        return all(kOne - s[kAlpha]);
    case GL_DST_ALPHA:
        return all(d[kAlpha]);
    case GL_ONE_MINUS_DST_ALPHA:
        return all(kOne - d[kAlpha]);
    case GL_CONSTANT_COLOR:
        return c;
    case GL_ONE_MINUS_CONSTANT_COLOR:
        return oneMinus(c);
    case GL_CONSTANT_ALPHA:
        return all(c[kAlpha]);
    case GL_ONE_MINUS_CONSTANT_ALPHA:
        return all(kOne - c[kAlpha]);
    case GL_SRC_ALPHA_SATURATE: {
        // The smaller of As and 1 - Ad: with As 0.700 and Ad 0.600 the colour weight is 0.400. The
        // alpha channel's weight is 1 whatever the two are.
        const Milli f = s[kAlpha] < kOne - d[kAlpha] ? s[kAlpha] : kOne - d[kAlpha];
        return {f, f, f, kOne};
    }
    case GL_ZERO:
    // An unknown factor weighs nothing, just like GL_ZERO.
    default:
        return all(0);
    }
}

const BlendPair* presetInForce(const BlendState& blend)
{
    for (const BlendPair& pair : kBlendPairs) {
        // Colour and alpha must both use the pair, so a state with separate alpha factors matches
        // no preset. The equation is not compared.
        if (blend.sourceRgb == pair.source && blend.sourceAlpha == pair.source &&
            blend.destinationRgb == pair.destination && blend.destinationAlpha == pair.destination) {
            return &pair;
        }
    }
    return nullptr;
}

// Returns the first objection found, or null when there is none. Unknown factors are ruled out
// before the rules that rely on a factor's table entry.
const char* refusal(const BlendState& blend, bool minmax)
{
    const Factor* sources[] = {findFactor(blend.sourceRgb), findFactor(blend.sourceAlpha)};
    const Factor* destinations[] = {findFactor(blend.destinationRgb), findFactor(blend.destinationAlpha)};
    for (const Factor* factor : sources) {
        if (factor == nullptr) {
            return "Not a blend factor.";
        }
    }
    for (const Factor* factor : destinations) {
        if (factor == nullptr) {
            return "Not a blend factor.";
        }
        // Tested for destinations only; the same factor passes as a source.
        if (!factor->asDestination) {
            return "WebGL takes GL_SRC_ALPHA_SATURATE as a source factor only.";
        }
    }
    // Only the colour's two factors are compared, as WebGL's rule does not cover the alpha's.
    if (mixesConstants(blend.sourceRgb, blend.destinationRgb)) {
        return "WebGL does not take a constant-colour factor with a constant-alpha one.";
    }
    const Equation* equation = findEquation(blend.equation);
    if (equation == nullptr) {
        return "Not a blend equation.";
    }
    // Depends on the browser and not on the state: the caller says through minmax whether the
    // extension is there.
    if (equation->needsMinmax && !minmax) {
        return "This browser has no EXT_blend_minmax: no GL_MIN or GL_MAX.";
    }
    return nullptr;
}

}  // namespace tintpair::lesson
