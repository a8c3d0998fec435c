#ifndef TINTPAIR_TESTS_E2E_BLEND_MODEL_H
#define TINTPAIR_TESTS_E2E_BLEND_MODEL_H

// The colours the window should show, worked out from the blending equation
// alone, independently of the program's sources. Shared by the tests and the
// gallery tool, so both hold the picture to the same arithmetic.

#include "x_driver.h"

namespace e2e {

struct Colour {
    double r = 0.0;
    double g = 0.0;
    double b = 0.0;
};

inline constexpr Colour kBlack{0.0, 0.0, 0.0};
inline constexpr Colour kYellow{1.0, 1.0, 0.0};
inline constexpr Colour kCyan{0.0, 1.0, 1.0};

xdriver::Rgb toRgb(Colour c);

enum class Factor { Zero, One, SourceAlpha, OneMinusSourceAlpha };

// The pair a digit key selects.
struct BlendPair {
    char key;
    Factor source;
    Factor destination;
};

// Throws std::invalid_argument for a key with no pair.
const BlendPair& blendPairForKey(char key);

// The colour buffer holds no alpha, so only the source alpha can weigh
// either side: result = clamp(source * f_source + destination * f_dest).
Colour blend(Colour destination, Colour source, double alpha, const BlendPair& pair);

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
    xdriver::Rgb overlap;
    xdriver::Rgb leftOnly;
    xdriver::Rgb rightOnly;
    xdriver::Rgb background;
    xdriver::Rgb marker;
};

ExpectedFrame expectedFrame(const SceneState& state);

// The alpha a drag sets with the pointer at window row y.
double alphaAtRow(int y, int windowHeight);

}  // namespace e2e

#endif
