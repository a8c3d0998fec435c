#ifndef TINTPAIR_WEB_GL_PROGRAMS_H
#define TINTPAIR_WEB_GL_PROGRAMS_H

// The shader programs web/gl_immediate.cpp draws with: one for flat
// shading, one for smooth, each made once per context.

#include <GL/gl.h>

namespace tintpair {

// Fixed before linking, so nothing has to ask the linked program where its
// attributes are: in a browser such a question waits for the GPU to finish
// linking, which holds up the first frame.
constexpr GLuint kPositionIndex = 0;
constexpr GLuint kColourIndex = 1;

// A shader program and its shaders; the colour's uniform where it has one.
struct GlProgram {
    GLuint program = 0;
    GLuint vertexShader = 0;
    GLuint fragmentShader = 0;
    GLint colourLocation = -1;
};

// The program for flat or for smooth shading, made and taken into use the
// first time it is asked for in a context, its status checked two frames
// on. While the context is lost none is made (its program is 0).
const GlProgram& preparedProgram(bool flat);

// A lost context takes the programs with it: the next ask makes them anew.
void forgetPrograms();

}  // namespace tintpair

#endif
