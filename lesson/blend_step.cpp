/*
 * Works out one blend in whole thousandths and keeps each stage for display. blendStep() looks up
 * the factors, combine() applies the equation to each channel, and the sum is then clamped and
 * turned into a byte.
 */
#include "lesson/blend_step.h"

#include <cstddef>

namespace tintpair::lesson {

namespace {

Milli combine(EquationForm form, Milli source, Milli sourceFactor, Milli destination, Milli destinationFactor)
{
    // The product of two thousandths is in millionths: 0.500 by 0.500 is 500 * 500 = 250000. Both
    // products stay exact, and only their sum or difference is brought back to thousandths.
    const long long s = static_cast<long long>(source) * sourceFactor;
    const long long d = static_cast<long long>(destination) * destinationFactor;
    switch (form) {
    case EquationForm::Subtract:
        return fromMillionths(s - d);
    case EquationForm::ReverseSubtract:
        return fromMillionths(d - s);
    case EquationForm::Min:
        // Minimum and maximum compare the bare colours and ignore the factors.
        return source < destination ? source : destination;
    case EquationForm::Max:
        return source > destination ? source : destination;
    case EquationForm::Add:
    default:
        return fromMillionths(s + d);
    }
}

}  // namespace

BlendStep blendStep(const BlendState& blend, const BlendInputs& in)
{
    BlendStep step;
    step.in = in;
    const Rgba sourceRgb = factorValue(blend.sourceRgb, in);
    const Rgba destinationRgb = factorValue(blend.destinationRgb, in);
    // Colour and alpha may have different factors, so the fourth entry is taken from the alpha's
    // own.
    step.sourceFactor = {sourceRgb[0], sourceRgb[1], sourceRgb[2], factorValue(blend.sourceAlpha, in)[kAlpha]};
    step.destinationFactor = {destinationRgb[0], destinationRgb[1], destinationRgb[2],
                              factorValue(blend.destinationAlpha, in)[kAlpha]};
    const Equation* equation = findEquation(blend.equation);
    const EquationForm form = equation == nullptr ? EquationForm::Add : equation->form;
    for (std::size_t c = 0; c < step.sum.size(); ++c) {
        step.sum.at(c) =
            combine(form, in.source.at(c), step.sourceFactor.at(c), in.destination.at(c), step.destinationFactor.at(c));
        step.result.at(c) = clampUnit(step.sum.at(c));
        step.stored.at(c) = storedByte(step.result.at(c));
    }
    return step;
}

}  // namespace tintpair::lesson
