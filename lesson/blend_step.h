#ifndef TINTPAIR_LESSON_BLEND_STEP_H
#define TINTPAIR_LESSON_BLEND_STEP_H

// One blend, as the colour buffer does it: the factors, the equation, the
// clamp to [0, 1] and the bytes stored.

#include <array>

#include "core/blend_state.h"
#include "lesson/factors.h"
#include "lesson/numbers.h"

namespace tintpair::lesson {

struct BlendStep {
    BlendInputs in;
    // Red, green and blue from the colour's factor, alpha from the alpha's.
    Rgba sourceFactor{};
    Rgba destinationFactor{};
    Rgba sum{};     // before the clamp
    Rgba result{};  // within [0, 1]
    std::array<int, 4> stored{};
};

BlendStep blendStep(const BlendState& blend, const BlendInputs& in);

}  // namespace tintpair::lesson

#endif
