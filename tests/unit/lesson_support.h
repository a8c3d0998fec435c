#ifndef TINTPAIR_TESTS_UNIT_LESSON_SUPPORT_H
#define TINTPAIR_TESTS_UNIT_LESSON_SUPPORT_H

// The lesson's tests' shared part: a state of the harness's model as the
// program's own state, matched by the factors' GL names, and the states
// they sweep.

#include <GL/gl.h>

#include <string>
#include <vector>

#include "core/viewer_state.h"
#include "harness/blend_model.h"

namespace lesson_test {

// The GL value of the lesson's factor of the model factor's name; fails
// the test (and gives GL_ZERO) where the lesson has none.
GLenum glFactor(harness::Factor f);
GLenum glEquation(harness::Equation e);

tintpair::ViewerState viewerStateOf(const harness::SceneState& s);

// A name for a failure message: the setting, the order, the alphas.
std::string describe(const harness::SceneState& s);

// Every source and destination factor WebGL 1 takes, under add, in both
// orders, at alphas (0.5, 0.5) and (0.8, 0.3); every equation with a set
// of pairs; the constant colour, chosen colours and background; and all of
// it again with an alpha channel, with separate alpha factors.
std::vector<harness::SceneState> sweepStates();

}  // namespace lesson_test

#endif
