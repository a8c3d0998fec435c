#ifndef TINTPAIR_LESSON_EQUATION_TEXT_H
#define TINTPAIR_LESSON_EQUATION_TEXT_H

// The blending equation written out with its numbers, as a learner can check
// it by hand: every number has three decimals and the next is worked out
// from exactly those (the sum rounded to three decimals), the result is
// clamped to [0, 1] where it leaves it, and the bytes stored follow.

#include "core/viewer_state.h"
#include "lesson/picture.h"
#include "lesson/text.h"

namespace tintpair::lesson {

// The last pass of a region's pixels, named: "Overlap, right (cyan) on left
// (yellow): source ..., destination ...: (...) x GL_SRC_ALPHA (0.500) + ...
// = (...) -> (...)/255", with the alpha's own equation when the window
// stores alpha. Nothing for the background, which no pass draws.
void writePass(Text& out, const ViewerState& state, const PixelStory& story);

}  // namespace tintpair::lesson

#endif
