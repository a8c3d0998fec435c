/*
 * Computes the pixels a scene should show from the blending equation. The key in a SceneState
 * picks a ModelPair, blend applies that pair for each triangle in drawing order, and expectedFrame
 * turns the resulting colours into bytes. Colours stay doubles until that last step, so byte
 * rounding never feeds into a later blend.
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

double weight(Factor f, double sourceAlpha)
{
    switch (f) {
    case Factor::Zero:
        return 0.0;
    case Factor::One:
        return 1.0;
    case Factor::SourceAlpha:
        return sourceAlpha;
    case Factor::OneMinusSourceAlpha:
        return 1.0 - sourceAlpha;
    }
    return 0.0;
}

double clampUnit(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

}  // namespace

Rgb toRgb(Colour c)
{
    // Clamping first keeps the result within 0 to 255; 0.5 gives 127.5, which rounds up to 128.
    const auto byte = [](double v) { return static_cast<int>(std::lround(clampUnit(v) * 255.0)); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

const char* factorName(Factor f)
{
    switch (f) {
    case Factor::Zero:
        return "GL_ZERO";
    case Factor::One:
        return "GL_ONE";
    case Factor::SourceAlpha:
        return "GL_SRC_ALPHA";
    case Factor::OneMinusSourceAlpha:
        return "GL_ONE_MINUS_SRC_ALPHA";
    }
    return "";
}

std::ostream& operator<<(std::ostream& out, Factor f)
{
    return out << factorName(f);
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
    for (const ModelPair& pair : kModelPairs) {
        if (pair.key == key) {
            return pair;
        }
    }
    throw std::invalid_argument(std::string("no blend pair on key ") + key);
}

Colour blend(Colour destination, Colour source, double alpha, const ModelPair& pair)
{
    const double s = weight(pair.source, alpha);
    const double d = weight(pair.destination, alpha);
    // The sum can pass 1 and is cut there: on key 2, green from alphas 0.8 and 0.5 adds up to 1.3
    // and becomes 1.
    return {clampUnit(source.r * s + destination.r * d), clampUnit(source.g * s + destination.g * d),
            clampUnit(source.b * s + destination.b * d)};
}

ExpectedColours expectedColours(const SceneState& state)
{
    const ModelPair& pair = blendPairForKey(state.pairKey);
    const Colour left = blend(kBlack, kYellow, state.leftAlpha, pair);
    const Colour right = blend(kBlack, kCyan, state.rightAlpha, pair);
    // The second triangle goes over the first one's result, so order matters: on key 1 at alphas
    // 0.5, left first gives (0.25, 0.75, 0.5) and right first (0.5, 0.75, 0.25).
    const Colour overlap =
        state.leftFirst ? blend(left, kCyan, state.rightAlpha, pair) : blend(right, kYellow, state.leftAlpha, pair);
    return {overlap, left, right, kBlack, state.leftFirst ? left : right};
}

ExpectedFrame expectedFrame(const SceneState& state)
{
    const ExpectedColours c = expectedColours(state);
    return {toRgb(c.overlap), toRgb(c.leftOnly), toRgb(c.rightOnly), toRgb(c.background), toRgb(c.marker)};
}

double alphaAtRow(int y, int windowHeight)
{
    // Row 0 gives 1 and row 60 of 300 gives 0.8; rows above or below the window clamp to 1 or 0.
    // The height must be positive.
    return clampUnit(1.0 - static_cast<double>(y) / static_cast<double>(windowHeight));
}

std::string readoutText(double alpha)
{
    std::array<char, 32> text{};
    // The trip through float can move a value across a rounding boundary, so it has to come before
    // the formatting.
    static_cast<void>(
        std::snprintf(text.data(), text.size(), "A = %.2f", static_cast<double>(static_cast<float>(alpha))));
    return text.data();
}

}  // namespace harness
