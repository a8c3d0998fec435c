#ifndef TINTPAIR_LESSON_SIDE_NAMES_H
#define TINTPAIR_LESSON_SIDE_NAMES_H

// How the page's texts name a triangle: by its side and its colour's name
// while it has the colour of the start ("left (yellow)"), by its side alone
// once another colour is chosen ("left"), where the name would be wrong.
// Every text on the page that names a triangle takes its name from here.

#include "core/viewer_state.h"

namespace tintpair::lesson {

// "left (yellow)", "right (cyan)"; "left", "right".
const char* sideName(const ViewerState& state, bool left);
// The same to start a sentence: "Left (yellow)", "Left".
const char* sideTitle(const ViewerState& state, bool left);

}  // namespace tintpair::lesson

#endif
