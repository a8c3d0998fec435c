#ifndef TINTPAIR_CORE_BLEND_STATE_H
#define TINTPAIR_CORE_BLEND_STATE_H

#include <GL/gl.h>
// GL_FUNC_ADD, which a GL 1.1 header (Windows') lacks.
#include <GL/glext.h>

#include "core/blend_pairs.h"

namespace tintpair {

// The blend state in force, as the program last set it in the GL context:
// the factors for the colour and for the alpha, the equation and the
// constant colour. The window only ever sets a pair (glBlendFunc, which
// sets both kinds of factor); the page may set all of it.
struct BlendState {
    GLenum sourceRgb = kStartBlendPair.source;
    GLenum destinationRgb = kStartBlendPair.destination;
    GLenum sourceAlpha = kStartBlendPair.source;
    GLenum destinationAlpha = kStartBlendPair.destination;
    GLenum equation = GL_FUNC_ADD;
    // glBlendColor's: GL's initial (0, 0, 0, 0).
    float constantRed = 0.0F;
    float constantGreen = 0.0F;
    float constantBlue = 0.0F;
    float constantAlpha = 0.0F;
};

// What glBlendFunc(source, destination) does to it.
constexpr void setBlendFunc(BlendState& blend, GLenum source, GLenum destination)
{
    blend.sourceRgb = source;
    blend.sourceAlpha = source;
    blend.destinationRgb = destination;
    blend.destinationAlpha = destination;
}

}  // namespace tintpair

#endif
