#ifndef TINTPAIR_HARNESS_BLEND_MODEL_H
#define TINTPAIR_HARNESS_BLEND_MODEL_H

// The colours the window should show, worked out from the blending equation
// alone, independently of the program's sources. The window tests, the
// gallery and (through blend_model_cli) the browser tests all hold the
// picture to this one arithmetic: every factor and equation WebGL 1 has,
// any colours, with or without an alpha channel. Nothing of X here.

#include <array>
#include <iosfwd>
#include <optional>
#include <string>

#include "harness/colour.h"

namespace harness {

struct Colour {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

inline constexpr Colour kBlack{0.0, 0.0, 0.0};
inline constexpr Colour kYellow{1.0, 1.0, 0.0};
inline constexpr Colour kCyan{0.0, 1.0, 1.0};
inline constexpr Colour kWhite{1.0, 1.0, 1.0};

Rgb toRgb(Colour c);
// A value within [0, 1] as the byte an 8-bit channel holds.
int toByte(double value);

// The factors of glBlendFunc, as OpenGL defines them; s is the source (the
// colour drawn), d the destination (what the buffer holds), c the constant.
enum class Factor {
    Zero,
    One,
    SourceColour,               // (Rs, Gs, Bs, As)
    OneMinusSourceColour,       // 1 - (Rs, Gs, Bs, As)
    DestinationColour,          // (Rd, Gd, Bd, Ad)
    OneMinusDestinationColour,  // 1 - (Rd, Gd, Bd, Ad)
    SourceAlpha,                // As
    OneMinusSourceAlpha,        // 1 - As
    DestinationAlpha,           // Ad
    OneMinusDestinationAlpha,   // 1 - Ad
    ConstantColour,             // (Rc, Gc, Bc, Ac)
    OneMinusConstantColour,     // 1 - (Rc, Gc, Bc, Ac)
    ConstantAlpha,              // Ac
    OneMinusConstantAlpha,      // 1 - Ac
    SourceAlphaSaturate,        // (f, f, f, 1), f = min(As, 1 - Ad)
};

inline constexpr std::array<Factor, 15> kFactors = {
    Factor::Zero,
    Factor::One,
    Factor::SourceColour,
    Factor::OneMinusSourceColour,
    Factor::DestinationColour,
    Factor::OneMinusDestinationColour,
    Factor::SourceAlpha,
    Factor::OneMinusSourceAlpha,
    Factor::DestinationAlpha,
    Factor::OneMinusDestinationAlpha,
    Factor::ConstantColour,
    Factor::OneMinusConstantColour,
    Factor::ConstantAlpha,
    Factor::OneMinusConstantAlpha,
    Factor::SourceAlphaSaturate,
};

// glBlendEquation's: add, subtract (source - destination), reverse
// subtract (destination - source), and min and max, which take no factors.
enum class Equation { Add, Subtract, ReverseSubtract, Min, Max };

inline constexpr std::array<Equation, 5> kEquations = {Equation::Add, Equation::Subtract, Equation::ReverseSubtract,
                                                       Equation::Min, Equation::Max};

// The OpenGL names: GL_SRC_ALPHA for SourceAlpha, GL_FUNC_ADD for Add,
// GL_MIN for Min.
[[nodiscard]] const char* factorName(Factor f);
[[nodiscard]] const char* equationName(Equation e);
// The factor or equation of that name, if any.
[[nodiscard]] std::optional<Factor> factorNamed(const std::string& name);
[[nodiscard]] std::optional<Equation> equationNamed(const std::string& name);
// Writes the name, so a failing test names it.
std::ostream& operator<<(std::ostream& out, Factor f);

// WebGL 1 takes GL_SRC_ALPHA_SATURATE as a source factor only.
[[nodiscard]] bool allowedAsDestination(Factor f);
// WebGL 1 refuses a constant-colour factor with a constant-alpha one as
// the colour's source and destination.
[[nodiscard]] bool mixesConstants(Factor source, Factor destination);

// The model's row for the pair a key selects. The program has its own
// table (BlendPair in core/blend_pairs.h), which the model never includes.
struct ModelPair {
    char key = '1';
    Factor source = Factor::One;
    Factor destination = Factor::Zero;
};

// Every pair the keys select, in the order the help text lists them; the
// first is the one in force at start. Every test and tool that needs the
// pairs goes through this table.
inline constexpr std::array<ModelPair, 4> kModelPairs = {{
    {'1', Factor::SourceAlpha, Factor::OneMinusSourceAlpha},
    {'2', Factor::SourceAlpha, Factor::One},
    {'3', Factor::SourceAlpha, Factor::Zero},
    {'4', Factor::One, Factor::Zero},
}};

// "GL_SRC_ALPHA, GL_ONE": the pair as glBlendFunc's two arguments.
[[nodiscard]] std::string pairName(const ModelPair& pair);

// Throws std::invalid_argument for a key with no pair.
const ModelPair& blendPairForKey(char key);
[[nodiscard]] bool isBlendKey(char key);

// A colour with its alpha, each within [0, 1] where a buffer holds it.
struct Rgba {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
    double a = 0.0;
};

// Everything glBlendFuncSeparate, glBlendEquation and glBlendColor set.
struct BlendSetting {
    Factor sourceRgb = Factor::SourceAlpha;
    Factor destinationRgb = Factor::OneMinusSourceAlpha;
    Factor sourceAlpha = Factor::SourceAlpha;
    Factor destinationAlpha = Factor::OneMinusSourceAlpha;
    Equation equation = Equation::Add;
    Rgba constant{};
};

// What glBlendFunc with the pair sets, the rest as at start.
[[nodiscard]] BlendSetting settingOf(const ModelPair& pair);

// A factor's value for each channel, alpha last.
[[nodiscard]] Rgba factorValue(Factor f, const Rgba& source, const Rgba& destination, const Rgba& constant);

// One blend: what it blends, its factors' values (the colour's channels
// from the colour's factor, alpha from the alpha's) and the result.
struct Pass {
    Rgba source;
    Rgba destination;
    Rgba sourceFactor;
    Rgba destinationFactor;
    Rgba result;
};

Pass blendPass(const Rgba& destination, const Rgba& source, const BlendSetting& setting);

// One blend into a buffer of bytes: the colour's channels with the colour's
// factors, the alpha with the alpha's, the equation, then the clamp to
// [0, 1]. The destination is what the buffer holds; one without an alpha
// channel reads its alpha as 1.
Rgba blend(const Rgba& destination, const Rgba& source, const BlendSetting& setting);

// The pair's blend of a colour drawn with that alpha into a window without
// an alpha channel, as the window's keys have it: result = clamp(source *
// f_source + destination * f_dest).
Colour blend(Colour destination, Colour source, double alpha, const ModelPair& pair);

struct SceneState {
    char pairKey = '1';
    bool leftFirst = true;
    double leftAlpha = 0.5;
    double rightAlpha = 0.5;
    // The page's workbench: a blend setting of its own (else the pair's),
    // the colours, and whether the window stores alpha (cleared to 0).
    std::optional<BlendSetting> setting;
    Colour left = kYellow;
    Colour right = kCyan;
    Colour background = kBlack;
    bool windowAlpha = false;

    [[nodiscard]] BlendSetting blendSetting() const;
};

// Colours of the overlap, each triangle alone, the background and the
// "First" marker, and the alpha each holds (1 without an alpha channel).
struct ExpectedColours {
    Colour overlap;
    Colour leftOnly;
    Colour rightOnly;
    Colour background;
    Colour marker;
    Rgba overlapAlpha;  // the overlap with its alpha, and the same below
    Rgba leftOnlyAlpha;
    Rgba rightOnlyAlpha;
    Rgba backgroundAlpha;
};

// The clear, the first triangle, the marker over the background in its
// colour, then the second triangle.
ExpectedColours expectedColours(const SceneState& state);

// The last blend of the overlap's pixels and of each triangle's alone.
struct Passes {
    Pass overlap;
    Pass left;
    Pass right;
};

Passes lastPasses(const SceneState& state);

// The same, as 8-bit pixels.
struct ExpectedFrame {
    Rgb overlap;
    Rgb leftOnly;
    Rgb rightOnly;
    Rgb background;
    Rgb marker;
};

ExpectedFrame expectedFrame(const SceneState& state);

// The alpha a drag sets with the pointer at window row y.
double alphaAtRow(int y, int windowHeight);

// The readout the frame shows for an alpha, "A = 0.80": the alpha as the
// program keeps it (a 32-bit float), rounded to two decimals.
[[nodiscard]] std::string readoutText(double alpha);

}  // namespace harness

#endif
