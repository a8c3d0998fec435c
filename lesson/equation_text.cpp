/*
 * Writes a region's last blending pass as a sentence with its numbers. writePass() names the
 * pixels, the source and the destination, then writeEquation() sets out the sum, once for the
 * colour and, if the window stores alpha, once more for the alpha. The numbers come from the
 * BlendStep of that pass and are not worked out again here. The colour flag passed down to the
 * helpers chooses between the first three channels and the alpha alone.
 */
#include "lesson/equation_text.h"

#include <array>
#include <cstddef>

#include "lesson/factors.h"
#include "lesson/side_names.h"

namespace tintpair::lesson {

namespace {

constexpr const char* kTimes = " \u00d7 ";
constexpr const char* kMinus = " \u2212 ";

// "GL_SRC_ALPHA (0.500)", or with the channels' own values where they differ.
void writeFactor(Text& out, GLenum factor, const Rgba& value, bool colour)
{
    out.add(factorName(factor)).add(" ");
    // One number stands for all three channels when they agree, as with an alpha factor; a colour
    // factor usually needs the triple.
    if (colour && (value[0] != value[1] || value[1] != value[2])) {
        out.triple(value);
    } else {
        out.add("(").milli(colour ? value[0] : value[kAlpha]).add(")");
    }
}

void writeTerm(Text& out, const Rgba& value, GLenum factor, const Rgba& weight, bool colour)
{
    if (colour) {
        out.triple(value);
    } else {
        out.milli(value[kAlpha]);
    }
    out.add(kTimes);
    writeFactor(out, factor, weight, colour);
}

void writeValue(Text& out, const Rgba& value, bool colour)
{
    if (colour) {
        out.triple(value);
    } else {
        out.milli(value[kAlpha]);
    }
}

bool outsideUnit(const Rgba& value, bool colour)
{
    // Half-open range of channels: the ones before alpha for the colour, alpha alone otherwise.
    // Each equation thus mentions clamping only for channels it shows.
    const std::size_t first = colour ? 0 : kAlpha;
    const std::size_t end = colour ? kAlpha : kAlpha + 1;
    for (std::size_t c = first; c < end; ++c) {
        if (value.at(c) < 0 || value.at(c) > kOne) {
            return true;
        }
    }
    return false;
}

// One equation, for the colour's three channels or for the alpha.
void writeEquation(Text& out, const BlendState& blend, const BlendStep& step, bool colour)
{
    const Equation* equation = findEquation(blend.equation);
    // An unknown equation is written as an addition, the same fallback blendStep() uses, so the
    // text matches the numbers.
    const EquationForm form = equation == nullptr ? EquationForm::Add : equation->form;
    const GLenum sourceFactor = colour ? blend.sourceRgb : blend.sourceAlpha;
    const GLenum destinationFactor = colour ? blend.destinationRgb : blend.destinationAlpha;
    if (form == EquationForm::Min || form == EquationForm::Max) {
        out.add(form == EquationForm::Min ? "min(" : "max(");
        writeValue(out, step.in.source, colour);
        out.add(", ");
        writeValue(out, step.in.destination, colour);
        out.add(")");
    } else if (form == EquationForm::ReverseSubtract) {
        // Destination first, since this form takes the source away from it; the order on the page
        // is the order of the subtraction.
        writeTerm(out, step.in.destination, destinationFactor, step.destinationFactor, colour);
        out.add(kMinus);
        writeTerm(out, step.in.source, sourceFactor, step.sourceFactor, colour);
    } else {
        writeTerm(out, step.in.source, sourceFactor, step.sourceFactor, colour);
        out.add(form == EquationForm::Subtract ? kMinus : " + ");
        writeTerm(out, step.in.destination, destinationFactor, step.destinationFactor, colour);
    }
    out.add(" = ");
    writeValue(out, step.sum, colour);
    // The clamp is mentioned only if it changed something: a sum of 1.250 is followed by the
    // clamped 1.000, while 0.750 goes straight on to the bytes.
    if (outsideUnit(step.sum, colour)) {
        out.add(", clamped to ");
        writeValue(out, step.result, colour);
    }
    out.add(" \u2192 ");
    if (colour) {
        out.bytes(step.stored.data(), 3);
    } else {
        out.integer(step.stored[kAlpha]).add("/255");
    }
    if (form == EquationForm::Min || form == EquationForm::Max) {
        // The pointer cannot be null here: Min and Max come only from an equation that was found.
        out.add(" (").add(equation->name).add(" takes no factors)");
    }
}

const char* drawnName(const ViewerState& state, Drawn drawn)
{
    switch (drawn) {
    case Drawn::RightTriangle:
        return sideName(state, false);
    case Drawn::FirstMarker:
        return "the \u201cFirst\u201d label";
    case Drawn::Readout:
        return "the readout, white";
    case Drawn::LeftTriangle:
    default:
        return sideName(state, true);
    }
}

void writeHeading(Text& out, const ViewerState& state, const PixelStory& story)
{
    const bool leftFirst = state.leftFirst;
    switch (story.region) {
    case Region::Overlap:
        // The triangle drawn second lies on top, so it is named first. With leftFirst set this
        // reads right on left.
        out.add("Overlap, ").add(sideName(state, !leftFirst)).add(" on ").add(sideName(state, leftFirst));
        break;
    case Region::LeftAlone:
        out.add("Left alone");
        break;
    case Region::RightAlone:
        out.add("Right alone");
        break;
    default:
        // Other regions are named after what their first pass drew.
        out.add(drawnName(state, story.passes[0].drawn));
        break;
    }
}

}  // namespace

void writePass(Text& out, const ViewerState& state, const PixelStory& story)
{
    // Leaves before passCount - 1 could become a negative index.
    if (story.passCount == 0) {
        return;
    }
    // Only the last pass is explained; what the earlier drawing left is its destination.
    const Pass& pass = story.passes.at(static_cast<std::size_t>(story.passCount - 1));
    writeHeading(out, state, story);
    // A label's pixels are named as the label in the heading, but their source is described by the
    // triangle whose colour it takes.
    const bool marker = pass.drawn == Drawn::FirstMarker;
    out.add(": source ")
        .add(marker ? "the colour of the triangle drawn first" : drawnName(state, pass.drawn))
        .add(" with As = ")
        .milli(pass.step.in.source[kAlpha])
        .add(", destination ");
    // With an earlier pass the destination is a colour already rounded to bytes, hence "as
    // stored"; a single pass blends onto the background.
    if (story.passCount > 1) {
        out.add(drawnName(state, story.passes[0].drawn)).add(" as stored");
    } else {
        out.add("the background");
    }
    out.add(" with Ad = ").milli(pass.step.in.destination[kAlpha]);
    if (!state.windowAlpha) {
        out.add(" (no alpha channel)");
    }
    out.add(": ");
    writeEquation(out, state.blend, pass.step, true);
    // Without stored alpha a second equation would have no result to show.
    if (state.windowAlpha) {
        out.add("; alpha: ");
        writeEquation(out, state.blend, pass.step, false);
    }
}

}  // namespace tintpair::lesson
