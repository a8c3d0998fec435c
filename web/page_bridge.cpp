// What the page asks of the running program: whether a key is one the
// program acts on (the page then keeps it from the browser), the state it
// shows beside the picture (the pair, the order, the alphas and the blending
// equation with its numbers), and the alphas its sliders set.

#include <GL/gl.h>
#include <GL/glut.h>

#include <array>
#include <cstdio>
#include <cstring>

#include "core/blend_pairs.h"
#include "core/viewer_state.h"
#include "input/keyboard.h"
#include "input/mouse.h"

namespace tintpair {

namespace {

// Room for the whole record, with a good margin.
constexpr std::size_t kRecordSize = 2048;
// Room for one line of it.
constexpr std::size_t kLineSize = 384;
// As the readouts show an alpha; the equation's numbers have the same two
// decimals.
constexpr const char* kNumberFormat = "%.2f";
// No-break spaces inside a colour and a factor's value: a line wraps
// between them, not within.
constexpr const char* kColourFormat = "(%.2f,\u00a0%.2f,\u00a0%.2f)";
constexpr const char* kLeftName = "left (yellow)";
constexpr const char* kRightName = "right (cyan)";

struct Colour {
    float r = 0.0F;
    float g = 0.0F;
    float b = 0.0F;
};

constexpr Colour kYellow{1.0F, 1.0F, 0.0F};
constexpr Colour kCyan{0.0F, 1.0F, 1.0F};
constexpr Colour kBlack{};

using Line = std::array<char, kLineSize>;

std::array<char, kRecordSize> record{};

const BlendPair* pairInForce(unsigned source, unsigned destination)
{
    for (const BlendPair& pair : kBlendPairs) {
        if (pair.source == source && pair.destination == destination) {
            return &pair;
        }
    }
    return nullptr;
}

// No factor's value: the factor is not one the equation below knows.
constexpr float kUnknownFactor = -1.0F;

// factorText names the same factors.
constexpr float factorValue(GLenum factor, float alpha)
{
    switch (factor) {
    case GL_ZERO:
        return 0.0F;
    case GL_ONE:
        return 1.0F;
    case GL_SRC_ALPHA:
        return alpha;
    case GL_ONE_MINUS_SRC_ALPHA:
        return 1.0F - alpha;
    default:
        return kUnknownFactor;
    }
}

constexpr bool knowsEveryPairsFactors()
{
    for (const BlendPair& pair : kBlendPairs) {
        if (factorValue(pair.source, 0.0F) == kUnknownFactor || factorValue(pair.destination, 0.0F) == kUnknownFactor) {
            return false;
        }
    }
    return true;
}

// A new pair's factor would otherwise show as some other factor.
static_assert(knowsEveryPairsFactors(), "a blend pair has a factor the page's equation does not know");

// "GL_SRC_ALPHA (A = 0.50)": the factor's name and its value at that alpha.
Line factorText(GLenum factor, float alpha)
{
    Line text{};
    std::array<char, 8> value{};
    static_cast<void>(std::snprintf(value.data(), value.size(), kNumberFormat, factorValue(factor, alpha)));
    switch (factor) {
    case GL_ONE:
        static_cast<void>(std::snprintf(text.data(), text.size(), "GL_ONE (1)"));
        break;
    case GL_SRC_ALPHA:
        static_cast<void>(std::snprintf(text.data(), text.size(), "GL_SRC_ALPHA (A\u00a0=\u00a0%s)", value.data()));
        break;
    case GL_ONE_MINUS_SRC_ALPHA:
        static_cast<void>(std::snprintf(text.data(), text.size(),
                                        "GL_ONE_MINUS_SRC_ALPHA (1\u00a0\u2212\u00a0A\u00a0=\u00a0%s)", value.data()));
        break;
    case GL_ZERO:
    default:
        static_cast<void>(std::snprintf(text.data(), text.size(), "GL_ZERO (0)"));
        break;
    }
    return text;
}

Line colourText(Colour c)
{
    Line text{};
    static_cast<void>(std::snprintf(text.data(), text.size(), kColourFormat, c.r, c.g, c.b));
    return text;
}

float clampChannel(float value)
{
    return value > 1.0F ? 1.0F : value;
}

// One triangle drawn over what the picture holds: the colour the picture
// then holds, and the line that works it out, labelled by what.
Colour blendLine(Line& line, const char* what, const BlendPair& pair, Colour source, float alpha, Colour destination)
{
    const float s = factorValue(pair.source, alpha);
    const float d = factorValue(pair.destination, alpha);
    const Colour sum{source.r * s + destination.r * d, source.g * s + destination.g * d,
                     source.b * s + destination.b * d};
    const Colour result{clampChannel(sum.r), clampChannel(sum.g), clampChannel(sum.b)};
    const Line sumText = colourText(sum);
    const Line resultText = colourText(result);
    // The colour buffer holds nothing above 1: shown where it cuts the sum.
    Line clamped{};
    if (std::strcmp(sumText.data(), resultText.data()) != 0) {
        static_cast<void>(std::snprintf(clamped.data(), clamped.size(), ", clamped to %s", resultText.data()));
    }
    static_cast<void>(std::snprintf(line.data(), line.size(), "%s: %s \u00d7 %s + %s \u00d7 %s = %s%s", what,
                                    colourText(source).data(), factorText(pair.source, alpha).data(),
                                    colourText(destination).data(), factorText(pair.destination, alpha).data(),
                                    sumText.data(), clamped.data()));
    return result;
}

}  // namespace

}  // namespace tintpair

extern "C" int tintpairIsProgramKey(int key)
{
    if (key < 0 || key > 255) {
        return 0;
    }
    return tintpair::commandForKey(static_cast<unsigned char>(key)).action == tintpair::KeyAction::None ? 0 : 1;
}

// A slider's alpha: left when left is non-zero. The same state and rule as a
// drag, then a frame.
extern "C" void tintpairSetAlpha(int left, float value)
{
    (left != 0 ? tintpair::viewerState.leftAlpha : tintpair::viewerState.rightAlpha) = tintpair::clampAlpha(value);
    glutPostRedisplay();
}

// What a link or Start again brings back: the pair at pairIndex in the
// table (none outside it), the order and both alphas, the alphas through
// the same clamp as a drag; then a frame. Nothing is printed: no key was
// pressed.
extern "C" void tintpairRestoreState(int pairIndex, int leftFirst, float leftAlpha, float rightAlpha)
{
    if (pairIndex >= 0 && static_cast<std::size_t>(pairIndex) < tintpair::kBlendPairCount) {
        const tintpair::BlendPair& pair = tintpair::kBlendPairs.at(static_cast<std::size_t>(pairIndex));
        glBlendFunc(pair.source, pair.destination);
    }
    tintpair::viewerState.leftFirst = leftFirst != 0;
    tintpair::viewerState.leftAlpha = tintpair::clampAlpha(leftAlpha);
    tintpair::viewerState.rightAlpha = tintpair::clampAlpha(rightAlpha);
    glutPostRedisplay();
}

// The labels' strokes as wide, in pixels, as the picture is large beside
// the window's start size: readable from the back of a room on a projector,
// one pixel wide at the start size as in the program's own window. Called
// after each reshape.
extern "C" void tintpairFitStrokes(int width, int height)
{
    const int side = width < height ? width : height;
    glLineWidth(static_cast<float>(side) / static_cast<float>(tintpair::kInitialWindowSize));
}

// What the page shows of a frame, one item a line:
//   the key of the pair in force (empty for a pair not in the table),
//   the triangle drawn first ("left (yellow)"),
//   the left alpha and the right alpha, as the readouts show them,
//   the picture in words,
//   the overlap's result in words,
//   the equation for the overlap, the left triangle alone and the right one alone,
//   the left alpha and the right alpha exactly, for the page's link and boxes.
// The pair in force is the context's, which the page keeps track of.
extern "C" const char* tintpairPageState(unsigned source, unsigned destination)
{
    const tintpair::BlendPair* pair = tintpair::pairInForce(source, destination);
    std::array<char, 2> key{};
    tintpair::Line pairText{};
    if (pair != nullptr) {
        key[0] = static_cast<char>(pair->key);
        // The echo without its newline.
        const int length = static_cast<int>(std::strcspn(pair->echo, "\n"));
        static_cast<void>(std::snprintf(pairText.data(), pairText.size(), "%.*s", length, pair->echo));
    } else {
        static_cast<void>(
            std::snprintf(pairText.data(), pairText.size(), "glBlendFunc (0x%04X, 0x%04X)", source, destination));
    }
    const float leftAlpha = tintpair::viewerState.leftAlpha;
    const float rightAlpha = tintpair::viewerState.rightAlpha;
    std::array<char, 8> left{};
    std::array<char, 8> right{};
    static_cast<void>(std::snprintf(left.data(), left.size(), tintpair::kNumberFormat, leftAlpha));
    static_cast<void>(std::snprintf(right.data(), right.size(), tintpair::kNumberFormat, rightAlpha));
    const bool leftFirst = tintpair::viewerState.leftFirst;
    const char* first = leftFirst ? tintpair::kLeftName : tintpair::kRightName;
    const char* second = leftFirst ? tintpair::kRightName : tintpair::kLeftName;

    tintpair::Line overlapLine{};
    tintpair::Line leftLine{};
    tintpair::Line rightLine{};
    tintpair::Line overlapWords{};
    if (pair != nullptr) {
        const tintpair::Colour leftAlone =
            tintpair::blendLine(leftLine, "Left (yellow) alone", *pair, tintpair::kYellow, leftAlpha, tintpair::kBlack);
        const tintpair::Colour rightAlone =
            tintpair::blendLine(rightLine, "Right (cyan) alone", *pair, tintpair::kCyan, rightAlpha, tintpair::kBlack);
        const tintpair::Colour overlap = leftFirst ? tintpair::blendLine(overlapLine, "Overlap, cyan on yellow", *pair,
                                                                         tintpair::kCyan, rightAlpha, leftAlone)
                                                   : tintpair::blendLine(overlapLine, "Overlap, yellow on cyan", *pair,
                                                                         tintpair::kYellow, leftAlpha, rightAlone);
        static_cast<void>(std::snprintf(overlapWords.data(), overlapWords.size(),
                                        "The overlap shows red %.2f, green %.2f, blue %.2f.", overlap.r, overlap.g,
                                        overlap.b));
    }
    static_cast<void>(std::snprintf(tintpair::record.data(), tintpair::record.size(),
                                    "%s\n%s\n%s\n%s\n"
                                    "Blend pair %s. The %s triangle is drawn first, then the %s one. "
                                    "Left (yellow) alpha %s, right (cyan) alpha %s.%s%s\n"
                                    "%s\n%s\n%s\n%s\n%.9g\n%.9g",
                                    key.data(), first, left.data(), right.data(), pairText.data(), first, second,
                                    left.data(), right.data(), pair != nullptr ? " " : "", overlapWords.data(),
                                    overlapWords.data(), overlapLine.data(), leftLine.data(), rightLine.data(),
                                    static_cast<double>(leftAlpha), static_cast<double>(rightAlpha)));
    return tintpair::record.data();
}
