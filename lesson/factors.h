#ifndef TINTPAIR_LESSON_FACTORS_H
#define TINTPAIR_LESSON_FACTORS_H

// Every blend factor and equation WebGL 1 has, with its GL name, what it is
// made of, and its value for a blend's inputs: the one place the page's
// equation, its probe and its menus take them from.

#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <cstddef>

#include "core/blend_pairs.h"
#include "core/blend_state.h"
#include "lesson/numbers.h"

namespace tintpair::lesson {

// WebGL forbids a constant-colour factor with a constant-alpha one as the
// colour's source and destination.
enum class FactorKind { Plain, ConstantColour, ConstantAlpha };

struct Factor {
    GLenum value;
    const char* name;
    // What it is made of, in the symbols the equation uses: s for the
    // source (the triangle being drawn), d for the destination (what the
    // picture holds), c for the constant.
    const char* madeOf;
    // WebGL 1 takes GL_SRC_ALPHA_SATURATE only as a source factor.
    bool asDestination;
    FactorKind kind;
};

inline constexpr std::array<Factor, 15> kFactors = {{
    {GL_ZERO, "GL_ZERO", "0", true, FactorKind::Plain},
    {GL_ONE, "GL_ONE", "1", true, FactorKind::Plain},
    {GL_SRC_COLOR, "GL_SRC_COLOR", "(Rs, Gs, Bs, As)", true, FactorKind::Plain},
    {GL_ONE_MINUS_SRC_COLOR, "GL_ONE_MINUS_SRC_COLOR", "1 \u2212 (Rs, Gs, Bs, As)", true, FactorKind::Plain},
    {GL_DST_COLOR, "GL_DST_COLOR", "(Rd, Gd, Bd, Ad)", true, FactorKind::Plain},
    {GL_ONE_MINUS_DST_COLOR, "GL_ONE_MINUS_DST_COLOR", "1 \u2212 (Rd, Gd, Bd, Ad)", true, FactorKind::Plain},
    {GL_SRC_ALPHA, "GL_SRC_ALPHA", "As", true, FactorKind::Plain},
    {GL_ONE_MINUS_SRC_ALPHA, "GL_ONE_MINUS_SRC_ALPHA", "1 \u2212 As", true, FactorKind::Plain},
    {GL_DST_ALPHA, "GL_DST_ALPHA", "Ad", true, FactorKind::Plain},
    {GL_ONE_MINUS_DST_ALPHA, "GL_ONE_MINUS_DST_ALPHA", "1 \u2212 Ad", true, FactorKind::Plain},
    {GL_CONSTANT_COLOR, "GL_CONSTANT_COLOR", "(Rc, Gc, Bc, Ac)", true, FactorKind::ConstantColour},
    {GL_ONE_MINUS_CONSTANT_COLOR, "GL_ONE_MINUS_CONSTANT_COLOR", "1 \u2212 (Rc, Gc, Bc, Ac)", true,
     FactorKind::ConstantColour},
    {GL_CONSTANT_ALPHA, "GL_CONSTANT_ALPHA", "Ac", true, FactorKind::ConstantAlpha},
    {GL_ONE_MINUS_CONSTANT_ALPHA, "GL_ONE_MINUS_CONSTANT_ALPHA", "1 \u2212 Ac", true, FactorKind::ConstantAlpha},
    {GL_SRC_ALPHA_SATURATE, "GL_SRC_ALPHA_SATURATE", "(f, f, f, 1), f = min(As, 1 \u2212 Ad)", false,
     FactorKind::Plain},
}};

enum class EquationForm { Add, Subtract, ReverseSubtract, Min, Max };

struct Equation {
    GLenum value;
    const char* name;
    EquationForm form;
    // WebGL 1 has GL_MIN and GL_MAX only with EXT_blend_minmax (as MIN_EXT
    // and MAX_EXT, the same values).
    bool needsMinmax;
};

inline constexpr std::array<Equation, 5> kEquations = {{
    {GL_FUNC_ADD, "GL_FUNC_ADD", EquationForm::Add, false},
    {GL_FUNC_SUBTRACT, "GL_FUNC_SUBTRACT", EquationForm::Subtract, false},
    {GL_FUNC_REVERSE_SUBTRACT, "GL_FUNC_REVERSE_SUBTRACT", EquationForm::ReverseSubtract, false},
    {GL_MIN, "GL_MIN", EquationForm::Min, true},
    {GL_MAX, "GL_MAX", EquationForm::Max, true},
}};

// nullptr for a value that is none of them.
const Factor* findFactor(GLenum value);
const Equation* findEquation(GLenum value);
// The name, or "" for a value that is none.
const char* factorName(GLenum value);
const char* equationName(GLenum value);

// What one blend works with: the source (the colour and alpha drawn), the
// destination (what the picture holds there) and the constant colour.
struct BlendInputs {
    Rgba source{};
    Rgba destination{};
    Rgba constant{};
};

// The factor's value for each of red, green, blue and alpha; a value that
// is no factor weighs 0.
Rgba factorValue(GLenum factor, const BlendInputs& in);

// The preset pair whose glBlendFunc gives these factors, or nullptr.
const BlendPair* presetInForce(const BlendState& blend);

// Why WebGL would refuse this state, in words, or nullptr when it takes it.
// minmax: whether the browser has EXT_blend_minmax.
const char* refusal(const BlendState& blend, bool minmax);

}  // namespace tintpair::lesson

#endif
