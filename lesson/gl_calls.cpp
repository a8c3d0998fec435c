/*
 * Turns the viewer state into C source text, appended piece by piece to the caller's Text.
 * writeGlCalls sets the order: display mode, clear colour, blend setup, then one colour call per
 * triangle as they are drawn. Factor and equation names come from the lookups in lesson/factors.h,
 * and lines the state has no use for are left out. Nothing here calls OpenGL or changes the state.
 */
#include "lesson/gl_calls.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "lesson/factors.h"

namespace tintpair::lesson {

namespace {

// A float as C source: enough digits for any value the page sets (a
// colour's n/255, an alpha from a drag), at least one decimal, an f.
void writeFloat(Text& out, float value)
{
    std::array<char, 32> digits{};
    static_cast<void>(std::snprintf(digits.data(), digits.size(), "%.6f", static_cast<double>(value)));
    std::size_t end = std::strlen(digits.data());
    // Stops at the zero right after the point, so 0.500000 becomes 0.5 and 1.000000 becomes 1.0.
    // The point has to stay, as 1f is not valid C.
    while (end > 0 && digits.at(end - 1) == '0' && digits.at(end - 2) != '.') {
        digits.at(--end) = '\0';
    }
    out.add(digits.data()).add("f");
}

void writeColourCall(Text& out, const char* call, const Colour& colour, float alpha)
{
    out.add(call).add("(");
    writeFloat(out, colour.red);
    out.add(", ");
    writeFloat(out, colour.green);
    out.add(", ");
    writeFloat(out, colour.blue);
    out.add(", ");
    writeFloat(out, alpha);
    out.add(");");
}

bool usesConstant(const BlendState& blend)
{
    const std::array<GLenum, 4> factors = {blend.sourceRgb, blend.destinationRgb, blend.sourceAlpha,
                                           blend.destinationAlpha};
    // One constant factor among the four is enough. A value findFactor does not know counts as not
    // using the constant.
    return std::any_of(factors.begin(), factors.end(), [](GLenum factor) {
        const Factor* known = findFactor(factor);
        return known != nullptr && known->kind != FactorKind::Plain;
    });
}

}  // namespace

void writeBlendCall(Text& out, const BlendState& blend)
{
    const bool separate = blend.sourceAlpha != blend.sourceRgb || blend.destinationAlpha != blend.destinationRgb;
    out.add(separate ? "glBlendFuncSeparate (" : "glBlendFunc (")
        .add(factorName(blend.sourceRgb))
        .add(", ")
        .add(factorName(blend.destinationRgb));
    if (separate) {
        out.add(", ").add(factorName(blend.sourceAlpha)).add(", ").add(factorName(blend.destinationAlpha));
    }
    // No semicolon, so the text also serves as a bare call; writeGlCalls adds its own.
    out.add(")");
}

void writeGlCalls(Text& out, const ViewerState& state)
{
    const BlendState& blend = state.blend;
    if (state.windowAlpha) {
        out.add("glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA);\n");
    }
    writeColourCall(out, "glClearColor", state.colours.background, kBackgroundAlpha);
    out.add("\nglEnable(GL_BLEND);\nglBlendEquation(").add(equationName(blend.equation)).add(");\n");
    writeBlendCall(out, blend);
    out.add(";\n");
    if (usesConstant(blend)) {
        writeColourCall(out, "glBlendColor", {blend.constantRed, blend.constantGreen, blend.constantBlue},
                        blend.constantAlpha);
        out.add("\n");
    }
    const bool leftFirst = state.leftFirst;
    // Visits both sides in drawing order: with leftFirst false, left is false and then true. So
    // left == leftFirst holds on the first turn only.
    for (const bool left : {leftFirst, !leftFirst}) {
        writeColourCall(out, "glColor4f", left ? state.colours.left : state.colours.right,
                        left ? state.leftAlpha : state.rightAlpha);
        out.add(left ? "  /* the left triangle" : "  /* the right triangle")
            .add(left == leftFirst ? ", drawn first */\n" : ", drawn second */\n");
    }
}

}  // namespace tintpair::lesson
