#ifndef TINTPAIR_LESSON_GL_CALLS_H
#define TINTPAIR_LESSON_GL_CALLS_H

// The few OpenGL calls that give the picture as the state now has it, to
// copy into a program of one's own: the window's alpha channel, the clear
// colour, the blend equation and factors, the constant colour where a
// factor uses it, and each triangle's colour in drawing order.

#include "core/viewer_state.h"
#include "lesson/text.h"

namespace tintpair::lesson {

void writeGlCalls(Text& out, const ViewerState& state);

// "glBlendFunc (GL_SRC_ALPHA, GL_ONE)", or glBlendFuncSeparate's four
// factors where the alpha's differ from the colour's: as the echoes write
// a call.
void writeBlendCall(Text& out, const BlendState& blend);

}  // namespace tintpair::lesson

#endif
