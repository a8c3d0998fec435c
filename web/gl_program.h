#ifndef TINTPAIR_WEB_GL_PROGRAM_H
#define TINTPAIR_WEB_GL_PROGRAM_H

// The shader program web/gl_immediate.cpp draws with, made once per
// context.

#include <GL/gl.h>

namespace tintpair {

// Fixed before linking, so nothing has to ask the linked program where its
// attributes are: in a browser such a question waits for the GPU to finish
// linking, which holds up the first frame.
constexpr GLuint kPositionIndex = 0;
constexpr GLuint kColourIndex = 1;

// The program, made and taken into use the first time it is asked for in
// a context, its status checked two frames on. While the context is lost
// none is made: 0.
GLuint preparedProgram();

// A lost context takes the program with it: the next ask makes it anew.
void forgetProgram();

}  // namespace tintpair

#endif
