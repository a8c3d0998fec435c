#include "harness/blend_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <string>

namespace harness {

namespace {

constexpr std::array<BlendPair, 4> kBlendPairs = {{
    {'1', Factor::SourceAlpha, Factor::OneMinusSourceAlpha},
    {'2', Factor::SourceAlpha, Factor::One},
    {'3', Factor::SourceAlpha, Factor::Zero},
    {'4', Factor::One, Factor::Zero},
}};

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
    const auto byte = [](double v) { return static_cast<int>(std::lround(clampUnit(v) * 255.0)); };
    return {byte(c.r), byte(c.g), byte(c.b)};
}

const BlendPair& blendPairForKey(char key)
{
    for (const BlendPair& pair : kBlendPairs) {
        if (pair.key == key) {
            return pair;
        }
    }
    throw std::invalid_argument(std::string("no blend pair on key ") + key);
}

Colour blend(Colour destination, Colour source, double alpha, const BlendPair& pair)
{
    const double s = weight(pair.source, alpha);
    const double d = weight(pair.destination, alpha);
    return {clampUnit(source.r * s + destination.r * d), clampUnit(source.g * s + destination.g * d),
            clampUnit(source.b * s + destination.b * d)};
}

ExpectedColours expectedColours(const SceneState& state)
{
    const BlendPair& pair = blendPairForKey(state.pairKey);
    const Colour left = blend(kBlack, kYellow, state.leftAlpha, pair);
    const Colour right = blend(kBlack, kCyan, state.rightAlpha, pair);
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
    return clampUnit(1.0 - static_cast<double>(y) / static_cast<double>(windowHeight));
}

}  // namespace harness
