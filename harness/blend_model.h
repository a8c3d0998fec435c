#ifndef TINTPAIR_HARNESS_BLEND_MODEL_H
#define TINTPAIR_HARNESS_BLEND_MODEL_H

// The colours the window should show, worked out from the blending equation
// alone, independently of the program's sources. The window tests, the
// gallery and (through blend_model_cli) the browser tests all hold the
// picture to this one arithmetic. Nothing of X here.

#include <array>
#include <iosfwd>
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

Rgb toRgb(Colour c);

enum class Factor { Zero, One, SourceAlpha, OneMinusSourceAlpha };

// The factor's OpenGL name, GL_SRC_ALPHA for SourceAlpha.
[[nodiscard]] const char* factorName(Factor f);
// Writes factorName(f), so a failing test names the factor.
std::ostream& operator<<(std::ostream& out, Factor f);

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

// The colour buffer holds no alpha (the window tests check the real
// window's), so only the source alpha can weigh either side:
// result = clamp(source * f_source + destination * f_dest).
Colour blend(Colour destination, Colour source, double alpha, const ModelPair& pair);

struct SceneState {
    char pairKey = '1';
    bool leftFirst = true;
    double leftAlpha = 0.5;
    double rightAlpha = 0.5;
};

// Colours of the overlap, each triangle alone, the background and the
// "First" marker.
struct ExpectedColours {
    Colour overlap;
    Colour leftOnly;
    Colour rightOnly;
    Colour background;
    Colour marker;
};

// Black clear, the first triangle, the marker over black in its colour,
// then the second triangle.
ExpectedColours expectedColours(const SceneState& state);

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
